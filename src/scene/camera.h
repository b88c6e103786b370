// camera.h: the orthographic camera (size = half the view height in world
// units) with screen-to-world conversion, an optional projection override
// (the mirrored view flips it and inverts culling), and the light.
#pragma once

#include <optional>

#include "scene/component.h"
#include "scene/math.h"
#include "scene/resources_types.h"

namespace scene {

class Camera : public Component {
 public:
  float orthographic_size = 5;
  float near_clip = -100, far_clip = 100;
  Color background = Color::black();
  int depth = 0;  // cameras draw in increasing depth

  Mat4 view() const;
  Mat4 projection() const;  // the override when set
  void set_projection(const Mat4& m) { projection_override_ = m; }
  void reset_projection() { projection_override_.reset(); }
  bool has_projection_override() const { return projection_override_.has_value(); }
  // Front faces become back faces (a mirrored projection needs it).
  bool invert_culling = false;

  // Screen pixels (origin bottom-left) to world at the camera's plane and back.
  Vec3 screen_to_world(Vec2 screen) const;
  Vec2 world_to_screen(Vec3 world) const;
  float aspect() const;

  void on_activate() override;
  void on_deactivate() override;

 private:
  std::optional<Mat4> projection_override_;
  int slot_ = -1;
};

class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1;
  // The direction the light shines in, from the object's rotation (+z forward).
  Vec3 direction() const;
};

}  // namespace scene
