// audio_output.h: the desktop's sound: an SDL audio device (32-bit float,
// stereo, 44100 Hz, 512-frame buffers for a short delay from a shot to its
// sound) whose callback asks the mixer for samples. When no device opens the
// game runs on silently. Part of the desktop backend (src/platform/sdl/).
#pragma once

#include <SDL.h>

#include <string>

namespace audio {
class Mixer;
}

namespace platform::sdl {

class AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 512;

  AudioOutput() = default;
  ~AudioOutput() { close(); }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device and starts it; the mixer must outlive this
  // object (or close()). False, logged as "desktop.no_audio", when there is no
  // device: nothing is heard and nothing else changes.
  bool open(audio::Mixer& mixer);
  void close();
  bool is_open() const { return device_ != 0; }
  // The driver SDL chose ("pulseaudio", "alsa", "disk", "dummy", ...).
  const std::string& driver() const { return driver_; }

 private:
  static void callback(void* self, Uint8* stream, int bytes);

  audio::Mixer* mixer_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  std::string driver_;
};

}  // namespace platform::sdl
