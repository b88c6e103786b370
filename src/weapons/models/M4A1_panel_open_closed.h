// M4A1_panel_open_closed.h: the carbine's ejection-port dust cover. A release
// of a press on it opens or closes it; the safety opens it when switched to
// fire and closes it when switched to safe (M4A1_lock). Closed, the carbine
// neither fires nor ejects a round when its handle is pulled. Its two
// pictures are "M4A1_022_reload_panel_1" (closed, with the cover's audio
// source) and "M4A1_022_reload_panel_2" (open).
#pragma once

#include "scene/audio_source.h"
#include "scene/script_class.h"
#include "scene/world.h"

namespace gb {

class M4A1_panel_open_closed : public scene::Script {
 public:
  static constexpr const char* kName = "M4A1_panel_open_closed";
  static constexpr const char* kClosedName = "M4A1_022_reload_panel_1";
  static constexpr const char* kOpenName = "M4A1_022_reload_panel_2";
  static void describe(scene::ScriptClass<M4A1_panel_open_closed>& c) {
    c.field("Panel_Open_Closed", &M4A1_panel_open_closed::Panel_Open_Closed).statics([] { M4A1_panel_opened = false; });
  }

  // The cover is open.
  static inline bool M4A1_panel_opened = false;

  // Opens or closes the cover: the flag, its pictures and its sound.
  static void set(scene::World& w, bool opened, const scene::AudioClipPtr& sound);

  scene::AudioClipPtr Panel_Open_Closed;

  void on_start() override { M4A1_panel_opened = false; }
  void on_release() override { set(world(), !M4A1_panel_opened, Panel_Open_Closed); }
};

}  // namespace gb
