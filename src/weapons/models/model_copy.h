// model_copy.h: a copy of an object template made at an anchor of the
// weapon (the AK's ejected cases under "Caure", its ejected rounds under
// "Metkovi"): placed at the anchor, unrotated, its child at scale 1.
#pragma once

#include "scene/object.h"
#include "scene/world.h"

namespace gb {

// The copy, or null (logged) when the anchor or the template is missing.
scene::GameObject* copy_under(scene::World& w, const char* tpl, const char* anchor);

}  // namespace gb
