// audio_source.h: a sound emitter: clip, pitch, volume, loop, output group
// ("default", "forest", "city", ... mixer groups with their own effects),
// play, one-shot, stop. The mixer (src/audio) hears about voices through the
// AudioSink the backend installs; every start is also an event ("sound").
#pragma once

#include <string>
#include <vector>

#include "scene/component.h"
#include "scene/resources_types.h"

namespace scene {

class AudioSource;

// Implemented by the mixer. Voice ids are unique per process.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void start(long voice, const AudioSource& src, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(long voice) = 0;
  // Pitch or volume of a source changed: its voices follow.
  virtual void update(long voice, const AudioSource& src) = 0;
};

void set_audio_sink(AudioSink* sink);
AudioSink* audio_sink();

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;
  // The level of what the source belongs to (a weapon's, from the level
  // table): scales every voice as heard, but not `volume`, which scripts set.
  float level = 1;
  bool loop = false;
  bool play_on_awake = false;
  std::string output;  // output group, "" = default

  float pitch() const { return pitch_; }
  void set_pitch(float p);
  void set_volume(float v);

  void play();                                // the source's clip, restarting it
  void play_one_shot(const AudioClipPtr& c, float volume_scale = 1);  // overlaps
  void stop();
  bool is_playing() const;                    // the source's own clip
  float time() const { return main_.position; }

  void advance(float dt);  // game seconds; voices end when their clip does
  void on_activate() override;
  void on_deactivate() override;

 private:
  struct Voice {
    long id = 0;
    AudioClipPtr clip;
    float position = 0;  // seconds into the clip
    bool loop = false;
    bool playing = false;
  };
  void start_voice(Voice& v, const AudioClipPtr& c, float vol, bool loop, const char* how);
  void end_voice(Voice& v);
  float pitch_ = 1;
  Voice main_;
  std::vector<Voice> shots_;
  bool awoken_ = false;
  int slot_ = -1;
};

}  // namespace scene
