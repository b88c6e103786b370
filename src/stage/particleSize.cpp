// particleSize.cpp: particle sizes on narrow screens.
#include "stage/particleSize.h"

#include "scene/object.h"
#include "scene/particle_emitter.h"
#include "scene/world.h"

namespace gb {

void particleSize::on_start() {
  auto* pe = object().get<scene::ParticleEmitter>();
  if (!pe) return;
  startSize = pe->start_size;
  if (world().input().aspect() < kWideAspect) pe->start_size = startSize * kNarrowFactor;
}

}  // namespace gb
