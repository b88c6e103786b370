// DeviceCamera.h: the gun stage's background plane, which can show the live
// picture of the device's front or rear camera behind the weapon. When it
// starts it scales itself to cover the screen and picks the devices; buttons
// turn a camera on and off. A landscape picture is cropped to a square (the
// texture scale) and the plane is turned against the picture's rotation.
#pragma once

#include <memory>
#include <string>

#include "scene/camera_feed.h"
#include "scene/math.h"
#include "scene/resources_types.h"
#include "scene/script_class.h"

namespace scene {
class SpriteRenderer;
}

namespace gb {

class DeviceCamera : public scene::Script {
 public:
  static constexpr const char* kName = "DeviceCamera";
  static void describe(scene::ScriptClass<DeviceCamera>& c) {
    c.field("frontCamName", &DeviceCamera::frontCamName)
        .field("rearCamName", &DeviceCamera::rearCamName)
        .message("turnOnFrontCamera", &DeviceCamera::turnOnFrontCamera)
        .message("turnOnRearCamera", &DeviceCamera::turnOnRearCamera)
        .message("turnOFF", &DeviceCamera::turnOFF);
  }

  // The picture asked of a device.
  static constexpr int kFeedWidth = 640, kFeedHeight = 480, kFeedFps = 30;
  // A feed narrower than this has not delivered its first frame yet.
  static constexpr int kMinFeedWidth = 100;

  // Device names; empty when the device has no camera of that kind.
  std::string frontCamName, rearCamName;
  // The running feed (null before the first turn-on).
  std::unique_ptr<scene::CameraFeed> frontCam;
  // Share of the picture shown across the plane, from its left and bottom.
  scene::Vec2 textureScale{1, 1};

  void on_start() override;
  void update() override;
  void on_destroy() override;

  void turnOnFrontCamera() { turnOn(frontCamName); }
  void turnOnRearCamera() { turnOn(rearCamName); }
  void turnOn(const std::string& name);
  void turnOFF();

  // The sprite showing the feed's newest frame (null until one arrived).
  const scene::SpritePtr& picture() const { return sprite_shown_; }

 private:
  void fit_to_screen(scene::SpriteRenderer& sr);
  void choose_devices();
  void show_frame(scene::SpriteRenderer& sr);
  scene::Routine await_picture();

  scene::Vec2 plane_size_{1, 1};  // the plane's picture size, world units
  scene::RoutineId waiting_{};
  long shown_frame_ = -1;
  std::shared_ptr<scene::Image> pixels_;
  std::shared_ptr<scene::Sprite> sprite_;
  scene::SpritePtr sprite_shown_;
};

}  // namespace gb
