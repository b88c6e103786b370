// launcher_parts.h: what the launchers' scripts share: the wide-screen test,
// the single-shot counter label, the swing of the weapon's ring, and the
// placements of the stage's "RainGO" effect object for the break-action
// barrel (closed, open, and after a shot), the muzzle flash with the global
// shot effects, and the choice of the shot's take.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "scene/log.h"
#include "scene/particle_emitter.h"
#include "scene/random.h"
#include "scene/resources_types.h"
#include "shell/_initScript_globalVar.h"
#include "weapons/shot_take.h"
#include "scene/camera.h"
#include "scene/math.h"
#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "stage/swingRing.h"

namespace gb::launcher {

inline constexpr float kWideAspect = 1.55f;
inline constexpr const char* kLabelName = "txt_bullets_num";
inline constexpr const char* kRainName = "RainGO";

inline bool wide(scene::World& w) {
  scene::Camera* cam = w.main_camera();
  return (cam ? cam->aspect() : w.input().aspect()) >= kWideAspect;
}

// Writes "1/1" (loaded) or "0/1" into the counter label, when there is one.
inline void set_label(scene::World& w, bool loaded) {
  scene::GameObject* o = w.find(kLabelName);
  if (auto* t = o ? o->get<scene::Text>() : nullptr) t->set_text(loaded ? "1/1" : "0/1");
}

// The swing a/b of the weapon's ring: target angle and easing factor.
inline void swing(float rotate, float rotateFloat) {
  swingRing::rotate = rotate;
  swingRing::rotateFloat = rotateFloat;
}

// The flash "eff_pucaj" beside the trigger, then the global shot effects
// (counted shot, vibration, camera flash); a failure inside them is logged
// and the shot goes on.
inline void muzzle_flash_and_effects(const scene::GameObject& trigger, const char* who) {
  scene::GameObject* p = trigger.parent();
  scene::GameObject* flash = p ? p->find("eff_pucaj") : nullptr;
  if (auto* e = flash ? flash->get<scene::ParticleEmitter>() : nullptr) e->play();
  try {
    _initScript_globalVar::a_PucajnEfekti();
  } catch (const std::exception& e) {
    scene::log().warning(who, e.what());
  }
}

// One of the shot's takes (`first` and `more`), never the one played last
// (`last`: its index, -1 before the first shot).
inline scene::AudioClipPtr take(scene::World& w, const scene::AudioClipPtr& first, const std::vector<scene::AudioClipPtr>& more,
                                int& last) {
  return weapons::next_take(w, first, more, last);
}

enum class Rain { closed, open, after_shot };

// Local rotation (degrees) and position of "RainGO" per state, narrow and wide screens.
inline void place_rain(scene::World& w, scene::GameObject* rain, Rain state) {
  if (!rain) return;
  struct Placement {
    scene::Vec3 rotation, position;
  };
  static constexpr Placement kNarrow[] = {{{0, 348, 0}, {-3.14f, 0.78f, -6.67f}},
                                          {{0, 0, 315.9f}, {1.22f, 4.98f, -8.4f}},
                                          {{5.6f, 347.59f, 52.6f}, {-0.93f, -6.73f, -6.67f}}};
  static constexpr Placement kWide[] = {{{0, 24.88f, 0}, {2.1f, 1.6f, -15.6f}},
                                        {{23, 20, 1.85f}, {1.15f, -2.97f, -15.6f}},
                                        {{340, 24.88f, -4.54f}, {-1.36f, 1.55f, -15.6f}}};
  const Placement& p = (wide(w) ? kWide : kNarrow)[static_cast<int>(state)];
  rain->set_local_rotation(scene::Quat::euler(p.rotation));
  rain->set_local_position(p.position);
}

}  // namespace gb::launcher
