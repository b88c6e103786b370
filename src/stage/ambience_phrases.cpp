// ambience_phrases.cpp: the phrases over the background loops.
#include "stage/ambience_phrases.h"

#include <iterator>

#include "scene/audio_source.h"
#include "scene/object.h"

namespace gb {

namespace {
// Gaps by loop: forest, city, rain, wind, night.
constexpr AmbiencePhrases::Gap kGaps[] = {{1.2f, 4.5f}, {2.5f, 8.0f}, {5.0f, 14.0f}, {3.0f, 9.0f}, {2.0f, 7.0f}};
}  // namespace

void AmbiencePhrases::make(scene::GameObject& owner, const std::vector<scene::AudioClipPtr>& loops,
                           const std::vector<scene::AudioClipPtr>& phrases) {
  // Only the first filling counts; a repeated call would otherwise add a second set of sources to
  // the owner.
  if (!loops_.empty()) return;
  for (const scene::AudioClipPtr& loop : loops) {
    Loop l;
    // The "_" in the prefix keeps similar names apart: "loop_rain" takes "loop_rain_1" but not
    // "loop_rainy_1".
    if (loop)
      for (const scene::AudioClipPtr& p : phrases)
        if (p && p->name.rfind(loop->name + "_", 0) == 0) l.phrases.push_back(p);
    if (!l.phrases.empty()) {
      auto& src = owner.add<scene::AudioSource>();
      src.play_on_awake = false;
      l.source = &src;
    }
    // A loop without phrases still gets an entry, with no source, because tick pairs entries,
    // loop_sources and kGaps by index.
    loops_.push_back(std::move(l));
  }
}

void AmbiencePhrases::tick(const std::vector<scene::CRef<scene::AudioSource>>& loop_sources, float real_dt, float pitch) {
  for (std::size_t i = 0; i < loops_.size() && i < loop_sources.size(); ++i) {
    Loop& l = loops_[i];
    scene::AudioSource* bed = loop_sources[i].get();
    scene::AudioSource* src = l.source.get();
    if (!src || !bed || !bed->is_playing()) {
      l.wait = -1;  // a loop switched on again starts with a fresh gap
      continue;
    }
    // Loops beyond the fifth share the last gap.
    const Gap g = kGaps[i < std::size(kGaps) ? i : std::size(kGaps) - 1];
    // A fresh gap is drawn before anything plays, so no phrase sounds the moment a loop starts.
    if (l.wait < 0) l.wait = random_.range(g.lo, g.hi);
    l.wait -= real_dt;
    if (l.wait > 0) continue;
    l.last = random_.other_than(static_cast<int>(l.phrases.size()), l.last);
    src->volume = bed->volume;
    // At game speed 1 the pitch falls between 0.94 and 1.06.
    src->set_pitch(pitch * random_.range(1 - kPitchSpread, 1 + kPitchSpread));
    // The random factor scales the loop's volume set above: a loop at 0.5 gives phrases from 0.175
    // to 0.5.
    src->play_one_shot(l.phrases[static_cast<std::size_t>(l.last)], random_.range(kFarthest, kNearest));
    l.wait = random_.range(g.lo, g.hi);
  }
}

}  // namespace gb
