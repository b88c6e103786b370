// recording_audio.h: the headless backend's audio output. Instead of mixing,
// it remembers every voice the world starts (clip, pitch, volume, output
// group, loop, the frames it started and stopped in), so tests assert on
// what would have been heard. Installed with scene::set_audio_sink by
// HeadlessApp (headless_app.h).
#pragma once

#include <string>
#include <vector>

#include "scene/audio_source.h"

namespace platform {

struct RecordedVoice {
  long voice = 0;         // the engine's voice id
  std::string clip;       // clip name
  std::string object;     // name of the object whose source played it
  std::string group;      // output group, "default" when the source names none
  float pitch = 1;        // at the start (updates change `last_pitch`)
  float last_pitch = 1;
  float volume = 1;
  bool loop = false;
  long start_frame = 0;   // world frame of the start
  long stop_frame = -1;   // world frame it was stopped or ended in; -1 while playing
};

class RecordingAudio : public scene::AudioSink {
 public:
  void start(long voice, const scene::AudioSource& src, const scene::AudioClip& clip, float volume,
             bool loop) override;
  void stop(long voice) override;
  void update(long voice, const scene::AudioSource& src) override;

  const std::vector<RecordedVoice>& voices() const { return voices_; }
  // Voices of one clip, in start order.
  std::vector<const RecordedVoice*> of_clip(const std::string& clip) const;
  // Voices still playing.
  std::vector<const RecordedVoice*> playing() const;
  void clear() { voices_.clear(); }

 private:
  RecordedVoice* find(long voice);
  std::vector<RecordedVoice> voices_;
};

}  // namespace platform
