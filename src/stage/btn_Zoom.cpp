// btn_Zoom.cpp: zoom levels of the gun stage's camera.
#include "stage/btn_Zoom.h"

#include "scene/camera.h"
#include "scene/object.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "stage/weapon_hooks.h"

namespace gb {

namespace {
// Where the drag holder and the weapon holder sit when the weapon is centred.
constexpr scene::Vec3 kDragHome{0, 0, 1};
constexpr scene::Vec3 kHolderHome{0, 0, -3};
}  // namespace

float btn_Zoom::size_for(const scene::World& w, Sizes s) {
  return w.input().aspect() >= kWideAspect ? s.wide : s.narrow;
}

void btn_Zoom::on_enable() {
  set_camera_size(size_for(world(), kStartSizes));
  show(Z0);
}

void btn_Zoom::klik_zoom() {
  zoom_ratio = (zoom_ratio + 1) % 3;

  // A selector that works the zoom re-centres the weapon at every step.
  if (scene::GameObject* lock = world().find("lock"))
    if (weapon_hooks::zoom_step(*lock)) recentre_drag_holder();

  set_camera_size(size_for(world(), kButtonSizes[zoom_ratio]));
  switch (zoom_ratio) {
    case 2: show(Z2); break;
    case 1: show(Z1); break;
    default:
      show(Z0);
      if (scene::GameObject* holder = world().find("MasterParent")) holder->set_local_position(kHolderHome);
      recentre_drag_holder();
      break;
  }
}

void btn_Zoom::zoomLock() {
  set_camera_size(size_for(world(), kButtonSizes[2]));
  show(Z2);
  zoom_ratio = 2;
}

void btn_Zoom::show(const scene::SpritePtr& picture) {
  if (auto* image = object().get<scene::UiImage>())
    image->sprite = picture;
  else if (auto* sr = object().get<scene::SpriteRenderer>())
    sr->sprite = picture;
}

void btn_Zoom::set_camera_size(float size) {
  if (scene::Camera* cam = world().main_camera()) cam->orthographic_size = size;
}

void btn_Zoom::recentre_drag_holder() {
  if (scene::GameObject* drag = world().find("MasterParent_drag")) drag->set_position(kDragHome);
}

}  // namespace gb
