// gunstock.cpp: folding the stock and the launcher weapon's zoom easing.
#include "weapons/generic/gunstock.h"

#include "scene/camera.h"
#include "scene/world.h"
#include "weapons/generic/generic_parts.h"

namespace gb {

// Each tap flips the shared fold flag, plays the same clip in one direction or the other, and
// starts the tilt kick only when unfolding. On the m203 weapon the tap also picks a zoom target,
// the wheel shifts that target, and late_update moves the camera towards it frame by frame.
void gunstock::on_start() {
  drska = false;
  if (scene::Camera* cam = world().main_camera()) targetOrtho = cam->orthographic_size;
  targetOrtho1 = 3.7f;
  targetOrtho2 = 5;
}

void gunstock::on_release() {
  scene::GameObject* stock = world().find("Drska_Levo");
  scene::AnimationPlayer* p = stock ? stock->get<scene::AnimationPlayer>() : nullptr;
  scene::AudioSource* a = stock ? stock->get<scene::AudioSource>() : nullptr;
  float zoom;
  if (drska) {
    drska = false;
    generic::play_forward(p, "Gunstock", -1);
    zoom = targetOrtho2;
  } else {
    if (!m203) start_routine(Shake());
    drska = true;
    generic::play_back(p, "Gunstock", 1);
    zoom = targetOrtho1;
  }
  if (m203) targetOrtho = zoom;
  generic::one_shot(a, cock);
}

void gunstock::late_update() {
  if (!m203) return;
  scene::Camera* cam = world().main_camera();
  // A camera size of exactly 2 or 4 suspends both the wheel and the easing.
  if (!cam || cam->orthographic_size == 2 || cam->orthographic_size == 4) return;
  targetOrtho = scene::clamp(targetOrtho - world().input().scroll_delta() * zoomSpeed, minOrtho, maxOrtho);
  // At smoothSpeed 2, going from 5 to 3.7 takes 0.65 s.
  cam->orthographic_size =
      scene::move_towards(cam->orthographic_size, targetOrtho, smoothSpeed * world().time().delta);
}

scene::Routine gunstock::Shake() {
  co_await scene::wait_seconds(0.175f);
  generic::tilt(1, 0.17f);
  co_await scene::wait_seconds(0.13f);
  generic::tilt(0, 0.1f);
}

}  // namespace gb
