// btn_Zoom.h: the zoom button "menu_Zoom" of the gun stage. Each tap steps the
// orthographic camera through three zoom levels (whole weapon, medium, close)
// and shows the level's picture; the fire selectors send "zoomLock" to jump
// to the close level. Level 0 re-centres the weapon.
#pragma once

#include "scene/resources_types.h"
#include "scene/script_class.h"

namespace scene {
class Camera;
class World;
}  // namespace scene

namespace gb {

class btn_Zoom : public scene::Script {
 public:
  static constexpr const char* kName = "btn_Zoom";
  static void describe(scene::ScriptClass<btn_Zoom>& c) {
    c.field("Z0", &btn_Zoom::Z0)
        .field("Z1", &btn_Zoom::Z1)
        .field("Z2", &btn_Zoom::Z2)
        .message("klik_zoom", &btn_Zoom::klik_zoom)
        .message("zoomLock", &btn_Zoom::zoomLock)
        .statics([] { zoom_ratio = 0; });
  }

  // 0 = whole weapon, 1 = medium, 2 = close. The gun stage sets it back to 0
  // whenever it creates a weapon.
  static inline int zoom_ratio = 0;

  // The button's pictures for levels 0, 1 and 2.
  scene::SpritePtr Z0, Z1, Z2;

  // Screens at least this wide (width / height) use the wide column.
  static constexpr float kWideAspect = 1.55f;

  // Orthographic half-heights: {wide screen, narrow screen}.
  struct Sizes {
    float wide, narrow;
  };
  // Level 0 when the stage is shown, a weapon is created or the menu returns.
  static constexpr Sizes kStartSizes{5.0f, 4.2f};
  // Level 0, 1, 2 as the button steps through them.
  static constexpr Sizes kButtonSizes[3] = {{5.0f, 4.1f}, {4.0f, 2.8f}, {2.0f, 1.6f}};

  // The size for the current screen of `w`.
  static float size_for(const scene::World& w, Sizes s);

  void on_enable() override;
  void klik_zoom();
  void zoomLock();

 private:
  void show(const scene::SpritePtr& picture);
  void set_camera_size(float size);
  void recentre_drag_holder();
};

}  // namespace gb
