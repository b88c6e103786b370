// bullet_des_script.h: lets a run-time copy (a round, a shell, a grenade)
// remove itself from its own animation: the event "UnistiME" destroys the
// object.
#pragma once

#include "scene/script_class.h"

namespace gb {

class bullet_des_script : public scene::Script {
 public:
  static constexpr const char* kName = "bullet_des_script";
  static void describe(scene::ScriptClass<bullet_des_script>& c) {
    c.message("UnistiME", &bullet_des_script::UnistiME);
  }

  void UnistiME();
};

}  // namespace gb
