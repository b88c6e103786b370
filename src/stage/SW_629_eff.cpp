// SW_629_eff.cpp: the animation-event shot effects.
#include "stage/SW_629_eff.h"

#include <exception>

#include "scene/log.h"
#include "scene/object.h"
#include "scene/particle_emitter.h"
#include "shell/_initScript_globalVar.h"

namespace gb {

void SW_629_eff::eff() {
  // The search starts at the parent; without a parent, effect object or emitter only the particles
  // are missed.
  if (scene::GameObject* parent = object().parent())
    if (scene::GameObject* fx = parent->find_in_subtree(kEffectName))
      if (auto* pe = fx->get<scene::ParticleEmitter>()) pe->play();
  // The particles have been started by now, so a failure here costs only the shot effects.
  try {
    _initScript_globalVar::a_PucajnEfekti();
  } catch (const std::exception& e) {
    scene::log().warning("shot_effects.failed", e.what());
  }
}

}  // namespace gb
