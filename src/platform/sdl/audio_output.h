// audio_output.h: the desktop's sound: an SDL audio device (32-bit float,
// stereo, 44100 Hz, 256-frame buffers by default for a short delay from a
// shot to its sound; 128 and 512 on request) whose callback asks the mixer
// for samples. When no device opens the game runs on silently. Part of the
// desktop backend (src/platform/sdl/).
#pragma once

#include <SDL.h>

#include <string>

namespace audio {
class Mixer;
}
namespace scene {
class Prefs;
}

namespace platform::sdl {

// The stored setting of the buffer (docs/settings.md): the key, and its
// value: 128, 256 or 512; absent, the default; anything else (another
// number, another type) the default, logged as "desktop.audio_buffer", and
// the stored value left as it is.
inline constexpr const char* kAudioBufferKey = "audioBufferFrames";
int stored_buffer_frames(const scene::Prefs& prefs);

class AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  // Frames per callback: 256 (5.8 ms) unless asked otherwise; 128 is for a
  // machine whose audio thread keeps up, 512 for one where 256 crackles.
  static constexpr int kDefaultBufferFrames = 256;
  static bool valid_buffer_frames(int frames) { return frames == 128 || frames == 256 || frames == 512; }

  AudioOutput() = default;
  ~AudioOutput() { close(); }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device and starts it; the mixer must outlive this
  // object (or close()). False, logged as "desktop.no_audio", when there is no
  // device: nothing is heard and nothing else changes. `buffer_frames` is
  // one of valid_buffer_frames() (anything else: the default).
  bool open(audio::Mixer& mixer, int buffer_frames = kDefaultBufferFrames);
  void close();
  bool is_open() const { return device_ != 0; }
  // The driver SDL chose ("pulseaudio", "alsa", "disk", "dummy", ...).
  const std::string& driver() const { return driver_; }
  // What the device gave: frames per callback and its rate (0 when closed).
  int buffer_frames() const { return have_frames_; }
  int sample_rate() const { return have_rate_; }

 private:
  static void callback(void* self, Uint8* stream, int bytes);

  audio::Mixer* mixer_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  std::string driver_;
  int have_frames_ = 0, have_rate_ = 0;
};

}  // namespace platform::sdl
