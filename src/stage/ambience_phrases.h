// ambience_phrases.h: what keeps a background loop from repeating: short
// phrases of its surroundings (a bird, a passing car, far thunder, a gust,
// an owl) played over it, now and then, at random gaps, pitches and
// distances, never the same phrase twice in a row. A loop's phrases are the
// clips whose names start with the loop's name and "_" ("loop_forest_birds_3").
// They have their own random numbers, so the game's stay as they were.
#pragma once

#include <string>
#include <vector>

#include "scene/random.h"
#include "scene/ref.h"
#include "scene/resources_types.h"

namespace scene {
class AudioSource;
class GameObject;
}  // namespace scene

namespace gb {

class AmbiencePhrases {
 public:
  struct Gap {
    float lo, hi;  // real seconds between two phrases of a loop
  };

  // One source a loop on `owner`, each loop's phrases taken from `phrases`.
  void make(scene::GameObject& owner, const std::vector<scene::AudioClipPtr>& loops,
            const std::vector<scene::AudioClipPtr>& phrases);
  // Once a frame: plays the phrases that are due over the loops that play
  // (`loop_sources`), pitched by the game speed `pitch`.
  void tick(const std::vector<scene::CRef<scene::AudioSource>>& loop_sources, float real_dt, float pitch);

  static constexpr float kPitchSpread = 0.06f;  // 1 +- 6 %
  static constexpr float kNearest = 1.0f, kFarthest = 0.35f;  // of the loop's volume

 private:
  struct Loop {
    std::vector<scene::AudioClipPtr> phrases;
    scene::CRef<scene::AudioSource> source;
    float wait = -1;  // seconds to the next phrase; < 0: not drawn yet
    int last = -1;
  };
  std::vector<Loop> loops_;
  scene::Random random_{20261225};
};

}  // namespace gb
