// sprite_batch.h: collects a frame's textured quads (and triangle fans) and
// draws them with as little GL work as it can. Corners come in the pass's
// own units and are taken to clip space here, so passes under different
// matrices can share a draw call; a quad that cannot show (off the clip
// volume, or transparent at every corner) is dropped; a quad may join an
// earlier run of its texture when it overlaps nothing drawn since, which
// leaves the picture as it was. The vertices of everything collected go up
// in one sub-upload into one vertex buffer, the index buffer (every quad as
// two triangles) is made once. A draw call is a run of quads of one texture
// (and one winding). One shader serves pictures (texture x colour) and text
// (a signed-distance glyph atlas: the vertex's `sdf` is the smoothing
// half-width, 0 for pictures). Part of src/render/.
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
  // Quads held before the batch draws what it has; a frame with more draws
  // in several uploads. 16-bit indices reach 16,384 quads.
  static constexpr int kMaxQuads = 4096;
  static constexpr int kMaxVertices = kMaxQuads * 4;
  // How many runs back a quad looks for a run of its texture to join.
  static constexpr int kJoinReach = 32;

  SpriteBatch() = default;
  ~SpriteBatch() { shutdown(); }
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Needs a current GL context; false (and logged) when the shader fails.
  bool init();
  void shutdown();

  // Starts a pass under `mvp` (column-major): the corners given from now on
  // are in its units. `clockwise` is the winding of its front faces (a
  // mirrored camera's). Nothing is drawn yet.
  void begin(const scene::Mat4& mvp, bool clockwise = false);
  // Corners bottom-left, bottom-right, top-right, top-left.
  void quad(GLuint texture, const Vertex (&corners)[4]);
  // A triangle fan: v[0] is the centre, triangles (0, i, i+1). Each triangle
  // goes in as a quad whose last corner repeats its third, so the quads'
  // shared index buffer draws it (the repeated corner's triangle has no area).
  void fan(GLuint texture, const Vertex* v, int count);
  // Uploads what is collected and draws it.
  void flush();
  // Drops what is collected (and its triangles from the figures), keeping the pass.
  void discard();

  // Draw calls and triangles since the last reset (the frame's figures);
  // dropped quads are not counted.
  int draw_calls() const { return draw_calls_; }
  int triangles() const { return triangles_; }
  void reset_stats() { draw_calls_ = triangles_ = 0; }

 private:
  // A corner as the shader takes it: clip-space position.
  struct GpuVertex {
    float x, y, z, w;
    float u, v;
    std::uint8_t r, g, b, a;
    float sdf;
  };
  // Where a quad may show on the screen, in normalised device coordinates.
  struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    void add(const Box& o);
  };
  // Quads of one texture and winding drawn in one call; its quads are a
  // chain through next_ in the order they came.
  struct Run {
    GLuint texture = 0;
    bool clockwise = false;
    Box box{};
    int first = -1, last = -1;  // quads
    int quads = 0;
  };
  // Takes corners to clip space into the next quad's slot; false when the
  // quad cannot show. `box` is where it may.
  bool place(const Vertex* const (&c)[4], GpuVertex* out, Box& box) const;
  void add(GLuint texture, const Vertex* const (&c)[4]);
  void set_up_arrays();
  void clear_collected();

  Shader shader_;
  GLint u_tex_ = -1;
  GLuint vbo_ = 0, ibo_ = 0;
  scene::Mat4 mvp_;
  bool clockwise_ = false;
  bool affine_ = true;  // the pass's w is 1 everywhere (every 2D camera and the UI)
  std::vector<GpuVertex> vertices_;  // collected, four per quad in the order they came
  std::vector<GpuVertex> ordered_;   // the same, run by run, as uploaded
  std::vector<int> next_;            // per quad: the next of its run, -1 at the end
  std::vector<Run> runs_;
  int draw_calls_ = 0, triangles_ = 0;
  int pending_triangles_ = 0;  // collected, not drawn yet
};

}  // namespace render
