// weapon_hooks.h: what the gun stage asks of the weapon families, without
// knowing their scripts. Each family (src/weapons/<family>/) adds its hooks
// from its registration function; the stage calls every family's hook at
// the moments below. A family that has nothing to do there leaves it null.
#pragma once

#include <string>

namespace scene {
class GameObject;
}

namespace gb::weapon_hooks {

struct Family {
  std::string name;
  // Called at each weapon creation, before the new weapon's scripts wake:
  // clears the family's shared flags that a weapon of another family would
  // otherwise inherit from the previous one.
  void (*reset_at_creation)() = nullptr;
  // Called when the zoom button steps while the weapon has a fire selector
  // "lock": true when the family's selector script on `lock` works the zoom,
  // so that the stage re-centres the weapon at this step.
  bool (*zoom_step)(scene::GameObject& lock) = nullptr;
};

// Adds a family's hooks; a family added again (the script registry can be
// built more than once) replaces its earlier hooks.
void add(Family family);

void reset_at_creation();
// True when some family's selector on `lock` works the zoom.
bool zoom_step(scene::GameObject& lock);

}  // namespace gb::weapon_hooks
