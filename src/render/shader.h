// shader.h: one GLSL ES 1.00 program (vertex + fragment shader, `#version 100`
// so the same source serves GLES 2 on the desktop and WebGL 1), with its
// attribute locations bound before linking.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "render/gl.h"

namespace render {

class Shader {
 public:
  Shader() = default;
  ~Shader() { destroy(); }
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Compiles and links; `attributes` binds each name to its location. On
  // failure logs "render.shader" with the compiler's message and returns false.
  bool build(const char* vertex_source, const char* fragment_source,
             std::initializer_list<std::pair<GLuint, const char*>> attributes);
  void destroy();

  bool valid() const { return program_ != 0; }
  void use() const { glUseProgram(program_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  GLuint program() const { return program_; }

 private:
  GLuint program_ = 0;
};

}  // namespace render
