// DeviceCamera.cpp: the camera-feed background plane.
#include "stage/DeviceCamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene/camera.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"

namespace gb {

void DeviceCamera::on_start() {
  if (auto* sr = object().get<scene::SpriteRenderer>()) fit_to_screen(*sr);
  choose_devices();
}

void DeviceCamera::fit_to_screen(scene::SpriteRenderer& sr) {
  // Without a picture the plane counts as a unit square.
  if (sr.sprite) plane_size_ = sr.sprite->world_size();
  scene::Camera* cam = world().main_camera();
  if (!cam) return;
  scene::GameObject& o = object();
  o.set_local_scale({1, 1, 1});
  const scene::Vec3 lossy = o.lossy_scale();
  const float w = plane_size_.x * std::fabs(lossy.x), h = plane_size_.y * std::fabs(lossy.y);
  if (w <= 0 || h <= 0) return;
  const float size = cam->orthographic_size;
  const float s = 2 * size / static_cast<float>(world().screen_height()) * static_cast<float>(world().screen_width()) / w;
  const float z = o.local_scale().z;
  o.set_local_scale({s, 1, z});
  const float cover = std::max(s, 2 * size / h);
  o.set_local_scale({cover, cover, z});
}

void DeviceCamera::choose_devices() {
  scene::CameraDevices* devices = world().cameras();
  if (!devices) return;
  for (const scene::CameraDeviceInfo& d : devices->devices()) {
    if (d.front_facing)
      frontCamName = d.name;
    else
      rearCamName = d.name;
  }
}

void DeviceCamera::turnOn(const std::string& name) {
  auto* sr = object().get<scene::SpriteRenderer>();
  if (sr) sr->set_enabled(true);
  if (name.empty()) return;
  // One device at a time: a feed already running is let go first.
  if (waiting_.valid()) stop_routine(waiting_);
  if (frontCam) frontCam->stop();
  scene::CameraDevices* devices = world().cameras();
  frontCam = devices ? devices->open(name, kFeedWidth, kFeedHeight, kFeedFps) : nullptr;
  if (!frontCam) {
    scene::log().warning("camera.open_failed", "camera \"" + name + "\" could not be opened");
    return;
  }
  frontCam->play();
  shown_frame_ = -1;
  waiting_ = start_routine(await_picture());
}

scene::Routine DeviceCamera::await_picture() {
  while (frontCam && frontCam->width() < kMinFeedWidth) co_await scene::next_frame();
  if (!frontCam) co_return;
  const int w = frontCam->width(), h = frontCam->height();
  if (w > h) textureScale = {static_cast<float>(h) / static_cast<float>(w), 1};
  object().set_rotation(scene::Quat::euler(0, 0, -static_cast<float>(frontCam->rotation_angle())));
}

void DeviceCamera::update() {
  if (!frontCam || !frontCam->playing()) return;
  // The feed is polled here, once a frame, by the script that shows it.
  frontCam->update(world().time().real_time);
  if (frontCam->frame_number() == shown_frame_) return;
  if (auto* sr = object().get<scene::SpriteRenderer>()) show_frame(*sr);
}

void DeviceCamera::show_frame(scene::SpriteRenderer& sr) {
  const scene::Image& frame = frontCam->frame();
  if (frame.empty()) return;
  shown_frame_ = frontCam->frame_number();
  // The shown part of the picture: from its left edge and its bottom row, as
  // wide and high as the texture scale says. Cut here, so that any renderer
  // spreads exactly that part over the plane.
  const int cw = std::clamp(static_cast<int>(std::lround(frame.width * textureScale.x)), 1, frame.width);
  const int ch = std::clamp(static_cast<int>(std::lround(frame.height * textureScale.y)), 1, frame.height);
  if (!pixels_) pixels_ = std::make_shared<scene::Image>();
  scene::Image& out = *pixels_;
  out.width = cw;
  out.height = ch;
  out.rgba.resize(static_cast<std::size_t>(cw) * ch * 4);  // kept between frames: no allocation when steady
  const std::size_t row = static_cast<std::size_t>(cw) * 4, src_row = static_cast<std::size_t>(frame.width) * 4;
  const std::size_t first = static_cast<std::size_t>(frame.height - ch);
  for (std::size_t y = 0; y < static_cast<std::size_t>(ch); ++y)
    std::memcpy(out.rgba.data() + y * row, frame.rgba.data() + (first + y) * src_row, row);
  if (!sprite_) {
    sprite_ = std::make_shared<scene::Sprite>();
    sprite_->name = "camera_feed";
    sprite_->page = -1;
    sprite_->texture = pixels_;
  }
  sprite_->w = cw;
  sprite_->h = ch;
  // Spread over the plane's width.
  sprite_->pixels_per_unit = static_cast<float>(cw) / plane_size_.x;
  sprite_->texture_version += 1;
  sprite_shown_ = sprite_;
  sr.sprite = sprite_shown_;
}

void DeviceCamera::turnOFF() {
  if (frontCam && frontCam->playing()) frontCam->stop();
  if (auto* sr = object().get<scene::SpriteRenderer>()) sr->set_enabled(false);
}

void DeviceCamera::on_destroy() {
  if (frontCam) frontCam->stop();
}

}  // namespace gb
