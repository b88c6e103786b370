// panel_switch.h: a scene binding that shows and hides objects, for the
// stage's panel buttons (open the settings panel and put the weapon away,
// close the media panel, ...). The message "Switch" first hides every object
// of `deactivate`, then shows every object of `activate`.
#pragma once

#include <vector>

#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class panel_switch : public scene::Script {
 public:
  static constexpr const char* kName = "panel_switch";
  static void describe(scene::ScriptClass<panel_switch>& c) {
    c.field("activate", &panel_switch::activate)
        .field("deactivate", &panel_switch::deactivate)
        .message("Switch", &panel_switch::Switch);
  }

  std::vector<scene::Ref> activate;
  std::vector<scene::Ref> deactivate;

  void Switch();
};

}  // namespace gb
