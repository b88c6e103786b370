// mirror.h: the mirrored view for left-handed play, on the rendering camera.
// Before each frame is culled the camera's projection is flipped in x while
// mirorBool is set (and left as the camera makes it otherwise); while the
// camera draws, face culling is inverted so that flipped sprites and meshes
// keep their front faces.
#pragma once

#include "scene/ref.h"
#include "scene/script_class.h"

namespace scene {
class Camera;
}

namespace gb {

class mirror : public scene::Script {
 public:
  static constexpr const char* kName = "mirror";
  static void describe(scene::ScriptClass<mirror>& c) {
    c.statics([] {
      mirorBool = false;
      mir = 1;
    });
  }

  // The mirrored view is wanted (the gun stage sets it from settings toggle
  // 3; the menu screen clears it).
  static inline bool mirorBool = false;
  // 1 normal, -1 mirrored: the x factor of the last frame's projection.
  static inline int mir = 1;

  scene::CRef<scene::Camera> camera;

  void on_start() override;
  void on_pre_cull(scene::Camera& cam) override;
  void on_pre_render(scene::Camera& cam) override;
  void on_post_render(scene::Camera& cam) override;
};

}  // namespace gb
