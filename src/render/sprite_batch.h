// sprite_batch.h: collects textured triangles (quads and fans) that share a
// texture and a matrix and draws them in one call. The vertex and index
// memory is allocated once; a draw call happens when the texture or the
// matrix changes, when the buffers are full, or at flush(). One shader serves
// pictures (texture x colour) and text (a signed-distance glyph atlas: the
// vertex's `sdf` is the smoothing half-width, 0 for pictures). Part of src/render/.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/gl.h"
#include "render/shader.h"
#include "scene/math.h"

namespace render {

struct Vertex {
  float x = 0, y = 0, z = 0;  // world units, or screen pixels for the UI
  float u = 0, v = 0;         // texture coordinates, v = 0 at the picture's top row
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float sdf = 0;  // > 0: a text glyph; half-width of its edge in distance units (0..1)

  // A vertex at p with texture coordinates and colour.
  static Vertex at(const scene::Vec3& p, float u, float v, const std::array<std::uint8_t, 4>& c, float sdf = 0) {
    Vertex o;
    o.x = p.x;
    o.y = p.y;
    o.z = p.z;
    o.u = u;
    o.v = v;
    o.r = c[0];
    o.g = c[1];
    o.b = c[2];
    o.a = c[3];
    o.sdf = sdf;
    return o;
  }
};

// A colour as 8-bit vertex colour (parts clamped to 0..1).
std::array<std::uint8_t, 4> to_rgba8(const scene::Color& c);

class SpriteBatch {
 public:
  static constexpr int kMaxVertices = 8192;
  static constexpr int kMaxIndices = kMaxVertices * 3 / 2;

  SpriteBatch() = default;
  ~SpriteBatch() { shutdown(); }
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Needs a current GL context; false (and logged) when the shader fails.
  bool init();
  void shutdown();

  // Starts a pass under `mvp` (column-major): sets the program and the blend
  // state. Flushes what an earlier pass left.
  void begin(const scene::Mat4& mvp);
  // Corners bottom-left, bottom-right, top-right, top-left.
  void quad(GLuint texture, const Vertex (&corners)[4]);
  // A triangle fan: v[0] is the centre, triangles (0, i, i+1).
  void fan(GLuint texture, const Vertex* v, int count);
  // Draws what is collected.
  void flush();

  // Draw calls and triangles since the last reset (the frame's figures).
  int draw_calls() const { return draw_calls_; }
  int triangles() const { return triangles_; }
  void reset_stats() { draw_calls_ = triangles_ = 0; }

 private:
  void reserve(GLuint texture, int vertices, int indices);

  Shader shader_;
  GLint u_mvp_ = -1, u_tex_ = -1;
  // A few buffers used in turn, so a flush does not write into a buffer the
  // GPU may still be reading for the previous draw.
  static constexpr int kRing = 3;
  GLuint vbo_[kRing] = {}, ibo_[kRing] = {};
  int ring_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
  GLuint texture_ = 0;
  scene::Mat4 mvp_;
  int draw_calls_ = 0, triangles_ = 0;
};

}  // namespace render
