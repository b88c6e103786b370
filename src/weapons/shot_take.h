// shot_take.h: how each shot differs from the one before, for every family:
// another take of the recording (never the one just heard) and a few per
// cent of pitch and level of its own.
#pragma once

#include <vector>

#include "scene/audio_source.h"
#include "scene/random.h"
#include "scene/resources_types.h"
#include "scene/world.h"

namespace gb::weapons {

// One of the shot's takes (`first` and `more`), never the one played last
// (`last`: its index, -1 before the first shot).
inline scene::AudioClipPtr next_take(scene::World& w, const scene::AudioClipPtr& first,
                                     const std::vector<scene::AudioClipPtr>& more, int& last) {
  const int k = w.random().other_than(1 + static_cast<int>(more.size()), last);
  last = k;
  return k == 0 ? first : more[static_cast<std::size_t>(k - 1)];
}

// One of `takes`, never the one played last (`last`: its index, -1 before
// the first shot); null when there are none.
inline const scene::AudioClipPtr& next_take(scene::World& w, const std::vector<scene::AudioClipPtr>& takes, int& last) {
  static const scene::AudioClipPtr none;
  if (takes.empty()) return none;
  last = w.random().other_than(static_cast<int>(takes.size()), last);
  return takes[static_cast<std::size_t>(last)];
}

// A shot's own pitch (times the game speed's) and level (times its source's).
struct ShotVariation {
  float pitch = 1;
  float volume = 1;
};
inline constexpr float kShotPitchSpread = 0.03f;  // 1 +- 3 %
inline constexpr float kShotVolumeDip = 0.08f;    // up to 8 % (0.7 dB) below the table's level, never above

inline ShotVariation vary_shot(scene::World& w) {
  ShotVariation v;
  v.pitch = w.random().range(1 - kShotPitchSpread, 1 + kShotPitchSpread);
  v.volume = w.random().range(1 - kShotVolumeDip, 1.0f);
  return v;
}

// Plays `clip` once on `a`, overlapping what it plays, at `pitch` (the
// script's own times the game speed's) and the source's volume, both varied
// for this shot.
inline void play_varied(scene::AudioSource* a, const scene::AudioClipPtr& clip, float pitch) {
  if (!a || !clip) return;
  const ShotVariation v = vary_shot(a->world());
  a->set_pitch(pitch * v.pitch);
  a->play_one_shot(clip, v.volume);
}

}  // namespace gb::weapons
