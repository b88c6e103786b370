// sprite_batch.cpp: the batched triangle drawer and its shader.
#include "render/sprite_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace render {

namespace {

// Collects textured quads on the CPU and draws them with few GL calls. add transforms the corners
// to clip space through place, drops quads that cannot show, and links the others into runs of one
// texture and winding, joining an earlier run where drawing order allows. flush writes the runs
// one after the other into the vertex buffer, draws each with one call and empties the collection.
// The matrix and winding from begin apply to quads added afterwards, and init must have made the
// buffers before anything is drawn.
constexpr GLuint kPos = 0, kUv = 1, kColor = 2, kSdf = 3;

// Positions arrive already in clip space, so no matrix uniform is needed and quads of different
// cameras can share a draw call.
const char* kVertexShader = R"(#version 100
attribute vec4 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute float a_sdf;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_sdf;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_sdf = a_sdf;
  gl_Position = a_pos;
}
)";

// Where v_sdf is above 0 the texture's alpha is a distance and v_sdf is half the width of the soft
// edge: at 0.1, alpha rises from 0 at 0.402 to 1 at 0.602. The texture's rgb is ignored there; at
// 0 the texel is simply tinted.
const char* kFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_sdf;
void main() {
  vec4 t = texture2D(u_tex, v_uv);
  if (v_sdf > 0.0) {
    float a = smoothstep(0.502 - v_sdf, 0.502 + v_sdf, t.a);  // 0.502: the edge (128 / 255)
    gl_FragColor = vec4(v_color.rgb, v_color.a * a);
  } else {
    gl_FragColor = t * v_color;
  }
}
)";

// Clamping keeps the cast within a byte, and adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 =
// 128.
std::uint8_t unorm8(float f) {
  f = scene::clamp01(f);
  return static_cast<std::uint8_t>(f * 255.0f + 0.5f);
}

}  // namespace

std::array<std::uint8_t, 4> to_rgba8(const scene::Color& c) { return {unorm8(c.r), unorm8(c.g), unorm8(c.b), unorm8(c.a)}; }

void SpriteBatch::Box::add(const Box& o) {
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

bool SpriteBatch::init() {
  shutdown();
  if (!shader_.build(kVertexShader, kFragmentShader,
                     {{kPos, "a_pos"}, {kUv, "a_uv"}, {kColor, "a_color"}, {kSdf, "a_sdf"}}))
    return false;
  u_tex_ = shader_.uniform("u_tex");
  // glUniform1i writes to the program in use, so this must come first. Unit 0 is the one flush
  // binds textures on.
  shader_.use();
  glUniform1i(u_tex_, 0);
  // Every quad is corners 0..3 as the triangles (0, 1, 2) and (0, 2, 3).
  std::vector<std::uint16_t> indices(static_cast<std::size_t>(kMaxQuads) * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    // Indices are 16 bits wide, so kMaxQuads * 4 must not exceed 65536. Quad 2, for example, uses
    // vertices 8 to 11.
    const auto b = static_cast<std::uint16_t>(q * 4);
    std::uint16_t* i = &indices[static_cast<std::size_t>(q) * 6];
    i[0] = b;
    i[1] = static_cast<std::uint16_t>(b + 1);
    i[2] = static_cast<std::uint16_t>(b + 2);
    i[3] = b;
    i[4] = static_cast<std::uint16_t>(b + 2);
    i[5] = static_cast<std::uint16_t>(b + 3);
  }
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Only storage is reserved here; flush fills the front of it, and add flushes early so the
  // collected vertices never outgrow it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxVertices * sizeof(GpuVertex)), nullptr, GL_DYNAMIC_DRAW);
  vertices_.reserve(kMaxVertices);
  ordered_.reserve(kMaxVertices);
  next_.reserve(kMaxQuads);
  runs_.reserve(256);
  begin({});
  return gl_check("SpriteBatch::init");
}

void SpriteBatch::shutdown() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vbo_ = ibo_ = 0;
  shader_.destroy();
  clear_collected();
}

// Quads already collected keep their place, as their corners were transformed on arrival and each
// run records its winding; hence no flush is needed here.
void SpriteBatch::begin(const scene::Mat4& mvp, bool clockwise) {
  mvp_ = mvp;
  clockwise_ = clockwise;
  // The matrix is column-major, so these four are its bottom row; at 0, 0, 0, 1 every w comes out
  // as 1 and place can skip the divide.
  affine_ = mvp.m[3] == 0 && mvp.m[7] == 0 && mvp.m[11] == 0 && mvp.m[15] == 1;
}

// Writes four clip-space vertices to out and the quad's extent after the divide by w to box. False
// means that nothing of it can show; box may then be unset.
bool SpriteBatch::place(const Vertex* const (&c)[4], GpuVertex* out, Box& box) const {
  const float* m = mvp_.m;
  constexpr float kAll = std::numeric_limits<float>::max();
  bool seen = false;  // any corner not fully transparent
  for (int i = 0; i < 4; ++i) {
    const Vertex& v = *c[i];
    GpuVertex& o = out[i];
    o.x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
    o.y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
    o.z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14];
    o.w = affine_ ? 1.0f : m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
    // Texture coordinates, colour and text flag lie alike in both.
    static_assert(offsetof(GpuVertex, sdf) - offsetof(GpuVertex, u) == offsetof(Vertex, sdf) - offsetof(Vertex, u));
    std::memcpy(&o.u, &v.u, offsetof(Vertex, sdf) + sizeof(float) - offsetof(Vertex, u));
    seen = seen || v.a != 0;
  }
  // Colours blend between the corners, so one at alpha 0 everywhere draws nothing.
  if (!seen) return false;
  if (affine_) {
    // w is 1: the box is the corners' own span, and the clip volume is -1..1.
    box = {std::min(std::min(out[0].x, out[1].x), std::min(out[2].x, out[3].x)),
           std::min(std::min(out[0].y, out[1].y), std::min(out[2].y, out[3].y)),
           std::max(std::max(out[0].x, out[1].x), std::max(out[2].x, out[3].x)),
           std::max(std::max(out[0].y, out[1].y), std::max(out[2].y, out[3].y))};
    const float z0 = std::min(std::min(out[0].z, out[1].z), std::min(out[2].z, out[3].z));
    const float z1 = std::max(std::max(out[0].z, out[1].z), std::max(out[2].z, out[3].z));
    if (box.x0 > 1 || box.x1 < -1 || box.y0 > 1 || box.y1 < -1 || z0 > 1 || z1 < -1) return false;
    // An overflowing or NaN extent cannot be compared reliably, so the box becomes everything: it
    // overlaps all others and no later quad of another texture is moved across it.
    if (!std::isfinite(box.x0 + box.x1 + box.y0 + box.y1)) box = {-kAll, -kAll, kAll, kAll};
    return true;
  }
  box = {kAll, kAll, -kAll, -kAll};
  bool behind = false;  // a corner at w <= 0: no box, it may show anywhere
  // Corners outside each plane are counted separately, since a quad is surely hidden only when all
  // four lie beyond the same one. A wide quad with two corners left and two right of the view
  // still crosses it and is kept.
  int left = 0, right = 0, below = 0, above = 0, near_ = 0, far_ = 0;
  for (int i = 0; i < 4; ++i) {
    const GpuVertex& o = out[i];
    // Outside a clip plane: -w <= x, y, z <= w.
    left += o.x < -o.w;
    right += o.x > o.w;
    below += o.y < -o.w;
    above += o.y > o.w;
    near_ += o.z < -o.w;
    far_ += o.z > o.w;
    // Dividing by a w of 0 or less would give a meaningless or mirrored position, so such corners
    // only set the flag.
    if (o.w > 0) {
      box.x0 = std::min(box.x0, o.x / o.w);
      box.x1 = std::max(box.x1, o.x / o.w);
      box.y0 = std::min(box.y0, o.y / o.w);
      box.y1 = std::max(box.y1, o.y / o.w);
    } else {
      behind = true;
    }
  }
  if (left == 4 || right == 4 || below == 4 || above == 4 || near_ == 4 || far_ == 4) return false;
  if (behind || !std::isfinite(box.x0 + box.x1 + box.y0 + box.y1)) box = {-kAll, -kAll, kAll, kAll};
  return true;
}

void SpriteBatch::add(GLuint texture, const Vertex* const (&c)[4]) {
  if (static_cast<int>(vertices_.size()) + 4 > kMaxVertices) flush();
  const std::size_t at = vertices_.size();
  vertices_.resize(at + 4);
  Box box;
  if (!place(c, &vertices_[at], box)) {
    // Taking the vertices back keeps vertices_ at four per entry of next_, which the quad
    // numbering relies on.
    vertices_.resize(at);
    return;
  }
  const int quad = static_cast<int>(at / 4);
  // -1 ends the run's chain; a later quad that joins the run overwrites it.
  next_.push_back(-1);
  pending_triangles_ += 2;
  // The latest run of this texture that nothing collected since overlaps,
  // so the quad drawn with it shows as it would in its own place.
  int join = -1;
  // The search is bounded so that the cost of each quad stays small however many runs there are.
  const int stop = std::max(0, static_cast<int>(runs_.size()) - kJoinReach);
  for (int r = static_cast<int>(runs_.size()) - 1; r >= stop; --r) {
    const Run& run = runs_[static_cast<std::size_t>(r)];
    // The match is tested before the overlap because a joining quad goes to the run's end, still
    // above everything in it. With runs A, B and a new quad of A clear of B's box, A grows and two
    // draw calls do instead of three.
    if (run.texture == texture && run.clockwise == clockwise_) {
      join = r;
      break;
    }
    if (run.box.overlaps(box)) break;
  }
  if (join < 0) {
    runs_.push_back({texture, clockwise_, box, quad, quad, 1});
    return;
  }
  Run& run = runs_[static_cast<std::size_t>(join)];
  next_[static_cast<std::size_t>(run.last)] = quad;
  run.last = quad;
  ++run.quads;
  run.box.add(box);
}

void SpriteBatch::quad(GLuint texture, const Vertex (&c)[4]) {
  const Vertex* const corners[4] = {&c[0], &c[1], &c[2], &c[3]};
  add(texture, corners);
}

// Each step makes the triangle (0, i, i + 1), so 5 points give 3 of them. Each takes a whole
// quad's room, with the last corner repeated, to fit the shared index pattern.
void SpriteBatch::fan(GLuint texture, const Vertex* v, int count) {
  if (count < 3) return;
  for (int i = 1; i + 1 < count; ++i) {
    const Vertex* const corners[4] = {&v[0], &v[i], &v[i + 1], &v[i + 1]};
    const int before = pending_triangles_;
    add(texture, corners);
    // The repeated corner's triangle draws nothing.
    if (pending_triangles_ > before) --pending_triangles_;
  }
}

void SpriteBatch::clear_collected() {
  pending_triangles_ = 0;
  vertices_.clear();
  next_.clear();
  runs_.clear();
}

void SpriteBatch::discard() { clear_collected(); }

// The pointers are byte offsets into the buffer bound to GL_ARRAY_BUFFER, so vbo_ must be bound
// before this. Colour bytes are normalised, 255 becoming 1.0.
void SpriteBatch::set_up_arrays() {
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  glEnableVertexAttribArray(kPos);
  glEnableVertexAttribArray(kUv);
  glEnableVertexAttribArray(kColor);
  glEnableVertexAttribArray(kSdf);
  glVertexAttribPointer(kPos, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
  glVertexAttribPointer(kSdf, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, sdf)));
}

void SpriteBatch::flush() {
  triangles_ += pending_triangles_;
  if (runs_.empty() || !vbo_) {
    clear_collected();
    return;
  }
  // The runs' quads one after the other, in the runs' order.
  ordered_.clear();
  for (const Run& run : runs_)
    for (int q = run.first; q >= 0; q = next_[static_cast<std::size_t>(q)]) {
      const GpuVertex* v = &vertices_[static_cast<std::size_t>(q) * 4];
      ordered_.insert(ordered_.end(), v, v + 4);
    }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ordered_.size() * sizeof(GpuVertex)), ordered_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  set_up_arrays();
  shader_.use();
  glEnable(GL_BLEND);
  // Straight (not premultiplied) alpha, as the atlas pages are stored; the
  // framebuffer's alpha accumulates coverage.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  // GL's state on entry is unknown, so the first run sets winding and texture regardless; later
  // runs set only what changes.
  bool first = true, clockwise = false;
  GLuint texture = 0;
  int quad = 0;
  for (const Run& run : runs_) {
    if (first || run.clockwise != clockwise) glFrontFace(run.clockwise ? GL_CW : GL_CCW);
    if (first || run.texture != texture) glBindTexture(GL_TEXTURE_2D, run.texture);
    first = false;
    clockwise = run.clockwise;
    texture = run.texture;
    // The offset is in bytes: after a run of 3 quads the next starts at 3 * 6 * 2 = 36. This works
    // because ordered_ holds the quads in the same order as the runs.
    glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(quad) * 6 * sizeof(std::uint16_t)));
    quad += run.quads;
    ++draw_calls_;
  }
  clear_collected();
}

}  // namespace render
