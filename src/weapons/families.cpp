// families.cpp: the list of weapon families. Each family folder
// src/weapons/<name>/ defines register_<name>_family(ScriptRegistry&), which
// adds its script classes and its stage hooks; a new family adds one F(name)
// line to the list.
#include "weapons/families.h"

// clang-format off
#define GB_WEAPON_FAMILIES(F) \
  F(generic)                  \
  F(muzzle)                   \
  F(revolver)                 \
  F(shotgun)                  \
  F(models)                   \
  F(pump)                     \
  /* end of the list */
// clang-format on

namespace gb {

#define GB_DECLARE_FAMILY(name) void register_##name##_family(scene::ScriptRegistry& registry);
GB_WEAPON_FAMILIES(GB_DECLARE_FAMILY)
#undef GB_DECLARE_FAMILY

void register_weapon_families(scene::ScriptRegistry& registry) {
#define GB_REGISTER_FAMILY(name) register_##name##_family(registry);
  GB_WEAPON_FAMILIES(GB_REGISTER_FAMILY)
#undef GB_REGISTER_FAMILY
}

}  // namespace gb
