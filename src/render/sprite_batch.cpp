// sprite_batch.cpp: the batched triangle drawer and its shader.
#include "render/sprite_batch.h"

#include <cstddef>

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
  glGenBuffers(kRing, vbo_);
  glGenBuffers(kRing, ibo_);
  for (int i = 0; i < kRing; ++i) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_[i]);
    glBufferData(GL_ARRAY_BUFFER, kMaxVertices * sizeof(Vertex), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_[i]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, kMaxIndices * sizeof(std::uint16_t), nullptr, GL_DYNAMIC_DRAW);
  }
  vertices_.reserve(kMaxVertices);
  indices_.reserve(kMaxIndices);
  return gl_check("SpriteBatch::init");
}

void SpriteBatch::shutdown() {
  if (vbo_[0]) glDeleteBuffers(kRing, vbo_);
  if (ibo_[0]) glDeleteBuffers(kRing, ibo_);
  for (int i = 0; i < kRing; ++i) vbo_[i] = ibo_[i] = 0;
  shader_.destroy();
  vertices_.clear();
  indices_.clear();
}

void SpriteBatch::begin(const scene::Mat4& mvp) {
  flush();
  mvp_ = mvp;
  shader_.use();
  glUniformMatrix4fv(u_mvp_, 1, GL_FALSE, mvp_.m);
  glUniform1i(u_tex_, 0);
  glEnable(GL_BLEND);
  // Straight (not premultiplied) alpha, as the atlas pages are stored; the
  // framebuffer's alpha accumulates coverage.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

void SpriteBatch::reserve(GLuint texture, int vertices, int indices) {
  if (texture != texture_ || static_cast<int>(vertices_.size()) + vertices > kMaxVertices ||
      static_cast<int>(indices_.size()) + indices > kMaxIndices)
    flush();
  texture_ = texture;
}

void SpriteBatch::quad(GLuint texture, const Vertex (&c)[4]) {
  reserve(texture, 4, 6);
  auto base = static_cast<std::uint16_t>(vertices_.size());
  vertices_.insert(vertices_.end(), c, c + 4);
  const std::uint16_t idx[6] = {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                                base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)};
  indices_.insert(indices_.end(), idx, idx + 6);
}

void SpriteBatch::fan(GLuint texture, const Vertex* v, int count) {
  if (count < 3 || count > kMaxVertices) return;
  reserve(texture, count, (count - 2) * 3);
  auto base = static_cast<std::uint16_t>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + count);
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(static_cast<std::uint16_t>(base + i));
    indices_.push_back(static_cast<std::uint16_t>(base + i + 1));
  }
}

void SpriteBatch::flush() {
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  ring_ = (ring_ + 1) % kRing;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_[ring_]);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_[ring_]);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
                  indices_.data());
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(kPos);
  glEnableVertexAttribArray(kUv);
  glEnableVertexAttribArray(kColor);
  glEnableVertexAttribArray(kSdf);
  glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glVertexAttribPointer(kSdf, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, sdf)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
  ++draw_calls_;
  triangles_ += static_cast<int>(indices_.size() / 3);
  vertices_.clear();
  indices_.clear();
}

}  // namespace render
