// sprite_batch.cpp: the batched triangle drawer and its shader.
#include "render/sprite_batch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace render {

namespace {

constexpr GLuint kPos = 0, kUv = 1, kColor = 2, kSdf = 3;

const char* kVertexShader = R"(#version 100
uniform mat4 u_mvp;
attribute vec3 a_pos;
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
  gl_Position = u_mvp * vec4(a_pos, 1.0);
}
)";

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

std::uint8_t unorm8(float f) {
  f = scene::clamp01(f);
  return static_cast<std::uint8_t>(f * 255.0f + 0.5f);
}

}  // namespace

std::array<std::uint8_t, 4> to_rgba8(const scene::Color& c) { return {unorm8(c.r), unorm8(c.g), unorm8(c.b), unorm8(c.a)}; }

bool SpriteBatch::init() {
  shutdown();
  if (!shader_.build(kVertexShader, kFragmentShader,
                     {{kPos, "a_pos"}, {kUv, "a_uv"}, {kColor, "a_color"}, {kSdf, "a_sdf"}}))
    return false;
  u_mvp_ = shader_.uniform("u_mvp");
  u_tex_ = shader_.uniform("u_tex");
  shader_.use();
  glUniform1i(u_tex_, 0);
  // Every quad is corners 0..3 as the triangles (0, 1, 2) and (0, 2, 3).
  std::vector<std::uint16_t> indices(static_cast<std::size_t>(kMaxQuads) * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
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
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxVertices * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
  vertices_.reserve(kMaxVertices);
  passes_.reserve(16);
  draws_.reserve(256);
  passes_.push_back({});
  return gl_check("SpriteBatch::init");
}

void SpriteBatch::shutdown() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vbo_ = ibo_ = 0;
  shader_.destroy();
  vertices_.clear();
  passes_.clear();
  draws_.clear();
}

void SpriteBatch::begin(const scene::Mat4& mvp, bool clockwise) {
  // A pass nothing was drawn in is replaced.
  if (passes_.empty() || (!draws_.empty() && draws_.back().pass == static_cast<int>(passes_.size()) - 1))
    passes_.push_back({});
  passes_.back() = {mvp, clockwise};
}

Vertex* SpriteBatch::add_quad(GLuint texture) {
  if (static_cast<int>(vertices_.size()) + 4 > kMaxVertices) flush();
  const int pass = static_cast<int>(passes_.size()) - 1;
  const int quad = static_cast<int>(vertices_.size() / 4);
  if (draws_.empty() || draws_.back().texture != texture || draws_.back().pass != pass)
    draws_.push_back({texture, pass, quad, 0});
  ++draws_.back().quads;
  vertices_.resize(vertices_.size() + 4);
  return &vertices_[vertices_.size() - 4];
}

void SpriteBatch::quad(GLuint texture, const Vertex (&c)[4]) {
  Vertex* v = add_quad(texture);
  std::copy(c, c + 4, v);
  pending_triangles_ += 2;
}

void SpriteBatch::fan(GLuint texture, const Vertex* v, int count) {
  if (count < 3) return;
  for (int i = 1; i + 1 < count; ++i) {
    Vertex* q = add_quad(texture);
    q[0] = v[0];
    q[1] = v[i];
    q[2] = v[i + 1];
    q[3] = v[i + 1];
  }
  pending_triangles_ += count - 2;
}

void SpriteBatch::discard() {
  pending_triangles_ = 0;
  draws_.clear();
  vertices_.clear();
  if (passes_.size() > 1) {
    passes_.front() = passes_.back();
    passes_.resize(1);
  }
}

void SpriteBatch::set_up_arrays() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(kPos);
  glEnableVertexAttribArray(kUv);
  glEnableVertexAttribArray(kColor);
  glEnableVertexAttribArray(kSdf);
  glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glVertexAttribPointer(kSdf, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, sdf)));
}

void SpriteBatch::flush() {
  // What follows a flush stays in the pass it was in.
  triangles_ += pending_triangles_;
  pending_triangles_ = 0;
  auto keep_current_pass = [this] {
    if (passes_.size() > 1) {
      passes_.front() = passes_.back();
      passes_.resize(1);
    }
    draws_.clear();
    vertices_.clear();
  };
  if (draws_.empty() || !vbo_) {
    keep_current_pass();
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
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
  int pass = -1;
  GLuint texture = 0;
  bool bound = false;
  for (const Draw& d : draws_) {
    if (d.pass != pass) {
      const Pass& p = passes_[static_cast<std::size_t>(d.pass)];
      if (pass < 0 || p.clockwise != passes_[static_cast<std::size_t>(pass)].clockwise) glFrontFace(p.clockwise ? GL_CW : GL_CCW);
      glUniformMatrix4fv(u_mvp_, 1, GL_FALSE, p.mvp.m);
      pass = d.pass;
    }
    if (!bound || d.texture != texture) {
      glBindTexture(GL_TEXTURE_2D, d.texture);
      texture = d.texture;
      bound = true;
    }
    glDrawElements(GL_TRIANGLES, d.quads * 6, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(d.first) * 6 * sizeof(std::uint16_t)));
    ++draw_calls_;
  }
  keep_current_pass();
}

}  // namespace render
