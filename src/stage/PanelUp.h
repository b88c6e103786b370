// PanelUp.h: the ejection-port cover of a weapon. Its two pictures are the
// objects "PanelUp" (closed) and "PanelDown" (open), of which exactly one
// shows. A press on the cover opens or closes it with a click from the audio
// source of "PanelDown"; the weapon scripts open and close it too, through
// panelOpen and set_open.
#pragma once

#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/script_class.h"

namespace scene {
class World;
}

namespace gb {

class PanelUp : public scene::Script {
 public:
  static constexpr const char* kName = "PanelUp";
  static void describe(scene::ScriptClass<PanelUp>& c) {
    c.field("on", &PanelUp::on).field("off", &PanelUp::off).statics([] { panelOpen = false; });
  }

  static constexpr const char* kClosedName = "PanelUp";
  static constexpr const char* kOpenName = "PanelDown";
  static constexpr float kPitch = 1.3f;

  // The cover is open.
  static inline bool panelOpen = false;

  scene::AudioClipPtr on;   // played for both movements
  scene::AudioClipPtr off;  // kept on the template, not played
  scene::CRef<scene::AudioSource> aud;  // the source of "PanelDown"

  // Shows the open or the closed picture and sets panelOpen (no sound).
  static void set_open(scene::World& w, bool open);

  void on_start() override;
  void on_press() override;
};

}  // namespace gb
