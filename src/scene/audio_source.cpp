// audio_source.cpp: voices of a sound emitter, reported to the mixer and to
// the event log.
#include "scene/audio_source.h"

#include <algorithm>

#include "scene/events.h"
#include "scene/object.h"
#include "scene/world.h"

namespace scene {

namespace {
// Process-wide and not owned here. Null means no mixer: each use below checks it first, so sources
// still track their voices and emit events without one.
AudioSink* g_sink = nullptr;
// Shared by all sources and incremented before use, so the first voice gets id 1 and 0 marks a
// Voice that has never started.
long g_next_voice = 0;
}  // namespace

void set_audio_sink(AudioSink* sink) { g_sink = sink; }
AudioSink* audio_sink() { return g_sink; }

// Restarting a playing voice ends it first, because the sink must get a stop for the old id before
// that id is overwritten. The event carries the volume without level, while the sink gets the
// product: vol 0.5 at level 0.5 is logged as 0.5 and starts at 0.25.
void AudioSource::start_voice(Voice& v, const AudioClipPtr& c, float vol, bool lp, const char* how) {
  if (v.playing) end_voice(v);
  v.id = ++g_next_voice;
  v.clip = c;
  v.position = 0;
  v.loop = lp;
  v.playing = true;
  World& w = world();
  if (w.events().enabled())
    w.emit("sound", &object(), {{"clip", c->name}, {"how", how}, {"pitch", json_number(pitch_), true},
                                {"volume", json_number(vol), true},
                                {"group", output.empty() ? std::string("default") : output}});
  if (g_sink) g_sink->start(v.id, *this, *c, vol * level, lp);
}

void AudioSource::end_voice(Voice& v) {
  if (!v.playing) return;
  v.playing = false;
  if (g_sink) g_sink->stop(v.id);
}

void AudioSource::set_pitch(float p) {
  if (p == pitch_) return;
  // Stored before the updates, since the sink receives the source rather than a value and reads
  // the pitch from it.
  pitch_ = p;
  if (g_sink) {
    if (main_.playing) g_sink->update(main_.id, *this);
    for (auto& s : shots_)
      if (s.playing) g_sink->update(s.id, *this);
  }
}

void AudioSource::set_volume(float v) {
  volume = v;
  if (g_sink && main_.playing) g_sink->update(main_.id, *this);
}

void AudioSource::play() {
  if (!clip || !is_active_and_enabled()) return;
  start_voice(main_, clip, volume, loop, "play");
}

void AudioSource::play_one_shot(const AudioClipPtr& c, float volume_scale) {
  if (!c || !is_active_and_enabled()) return;
  // Reuse a finished voice slot so steady fire does not grow the list.
  Voice* slot = nullptr;
  for (auto& s : shots_)
    if (!s.playing) { slot = &s; break; }
  if (!slot) {
    shots_.emplace_back();
    slot = &shots_.back();
  }
  start_voice(*slot, c, volume * volume_scale, false, "one_shot");
}

void AudioSource::stop() {
  end_voice(main_);
  for (auto& s : shots_) end_voice(s);
}

bool AudioSource::is_playing() const { return main_.playing; }

void AudioSource::advance(float dt) {
  // Position moves by the magnitude of the pitch, so -2 over 0.1 s advances 0.2 s, and pitch 0
  // holds the voice in place.
  float step = dt * (pitch_ < 0 ? -pitch_ : pitch_);
  auto run = [&](Voice& v) {
    if (!v.playing) return;
    v.position += step;
    float len = v.clip ? v.clip->length : 0;
    if (v.position >= len) {
      // Drops whole clip lengths at once, so a long step still lands inside the clip: length 2,
      // position 5 gives 5 - 2 * 2 = 1. The len > 0 test keeps a zero length out of the division;
      // such a voice ends even when looping.
      if (v.loop && len > 0)
        v.position -= len * static_cast<float>(static_cast<int>(v.position / len));
      else
        end_voice(v);
    }
  };
  run(main_);
  for (auto& s : shots_) run(s);
}

void AudioSource::on_activate() {
  world().audio_sources().add(this, slot_);
  if (!awoken_) {
    awoken_ = true;
    if (play_on_awake) play();
  } else if (play_on_awake) {
    play();
  }
}

// Voices end here because advance() and the sink should not be left with sounds of an inactive
// source.
void AudioSource::on_deactivate() {
  stop();
  world().audio_sources().remove(slot_);
}

}  // namespace scene
