// recording_audio.cpp: the voice recorder behind the headless audio output.
#include "platform/headless/recording_audio.h"

#include "scene/object.h"
#include "scene/world.h"

namespace platform {

void RecordingAudio::start(long voice, const scene::AudioSource& src, const scene::AudioClip& clip, float volume,
                           bool loop) {
  RecordedVoice v;
  v.voice = voice;
  v.clip = clip.name;
  v.object = src.object().name();
  // An empty output name is stored as "default", so tests can compare the group without a special
  // case.
  v.group = src.output.empty() ? std::string("default") : src.output;
  v.pitch = v.last_pitch = src.pitch();
  v.volume = volume;
  v.loop = loop;
  v.start_frame = src.world().time().frame;
  voices_.push_back(std::move(v));
}

void RecordingAudio::stop(long voice) {
  RecordedVoice* v = find(voice);
  // The first stop wins: a voice that already has a stop frame keeps it, and an unknown id, such
  // as one from before clear(), is ignored.
  if (!v || v->stop_frame >= 0) return;
  scene::World* w = scene::World::current();
  // Without a current world the frame is 0 rather than -1, because a negative value would leave
  // the voice listed as playing.
  v->stop_frame = w ? w->time().frame : 0;
}

void RecordingAudio::update(long voice, const scene::AudioSource& src) {
  if (RecordedVoice* v = find(voice)) v->last_pitch = src.pitch();
}

RecordedVoice* RecordingAudio::find(long voice) {
  // Recent voices are the ones that change: search from the back.
  for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
    if (it->voice == voice) return &*it;
  return nullptr;
}

std::vector<const RecordedVoice*> RecordingAudio::of_clip(const std::string& clip) const {
  // The pointers lead into voices_, so they are good until the next start() or clear(), which may
  // move or destroy the elements.
  std::vector<const RecordedVoice*> out;
  for (const auto& v : voices_)
    if (v.clip == clip) out.push_back(&v);
  return out;
}

std::vector<const RecordedVoice*> RecordingAudio::playing() const {
  std::vector<const RecordedVoice*> out;
  for (const auto& v : voices_)
    if (v.stop_frame < 0) out.push_back(&v);
  return out;
}

}  // namespace platform
