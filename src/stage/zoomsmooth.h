// zoomsmooth.h: scroll-wheel zoom on the camera that carries it (or, on an
// object without a camera, the world's main camera). Each notch moves a
// target size; the camera's orthographic size follows it at a limited speed.
// A size that something else sets (the zoom button's levels) becomes the
// new target, so the two never pull against each other.
#pragma once

#include "scene/script_class.h"

namespace scene {
class Camera;
}

namespace gb {

class zoomsmooth : public scene::Script {
 public:
  static constexpr const char* kName = "zoomsmooth";
  static void describe(scene::ScriptClass<zoomsmooth>& c) {
    c.field("zoomSpeed", &zoomsmooth::zoomSpeed)
        .field("smoothSpeed", &zoomsmooth::smoothSpeed)
        .field("minOrtho", &zoomsmooth::minOrtho)
        .field("maxOrtho", &zoomsmooth::maxOrtho);
  }

  float zoomSpeed = 1;    // size change per unit of scroll
  float smoothSpeed = 2;  // size change per second, at most
  float minOrtho = 1, maxOrtho = 20;
  float targetOrtho = 0;
  float lastOrtho = 0;  // the size this script left the camera at

  void on_start() override;
  void update() override;

 private:
  scene::Camera* camera();
};

}  // namespace gb
