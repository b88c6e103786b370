// web_audio.h: the browser's sound: a Web Audio context (latency hint
// "interactive", 44100 Hz where the browser allows it) with a
// ScriptProcessorNode whose callback asks the mixer (src/audio/) for samples
// on the page's main thread, in buffers of kBufferFrames. A browser starts a
// context suspended until the player touches the page; web/js/host.js
// resumes it on the first touch. Without Web Audio the game runs on silently.
// Part of the browser backend (src/platform/web/).
#pragma once

#include <vector>

namespace audio {
class Mixer;
}

namespace platform::web {

class WebAudio {
 public:
  static constexpr int kWantedRate = 44100;
  // 1024 frames: 23 ms at 44.1 kHz per callback. The callback runs on the
  // page's main thread between frames, so a buffer shorter than a slow frame
  // would run dry; "?audio_buffer=512" (or 256 .. 4096) changes it.
  static constexpr int kBufferFrames = 1024;

  // Makes the context and the node; returns the context's sample rate (the
  // mixer must be made for it), 0 when there is no Web Audio.
  static int create(int buffer_frames);
  // The mixer the callback reads from; null for silence.
  static void set_mixer(audio::Mixer* mixer);
  static void close();
  // What the context reports: frames per callback, its rate (0 without
  // Web Audio), and its output latency in ms (baseLatency + outputLatency
  // where the browser tells them; < 0 when it tells neither).
  static int buffer_frames() { return frames_; }
  static int sample_rate() { return rate_; }
  static double output_latency_ms();

  // For the exported callback (web_audio.cpp): mixes `frames` stereo frames
  // and returns them interleaved.
  static float* mix(int frames);

 private:
  static audio::Mixer* mixer_;
  static std::vector<float> buffer_;
  static int frames_, rate_;
};

}  // namespace platform::web
