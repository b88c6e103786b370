// shader.cpp: compiling and linking GLSL ES programs.
#include "render/shader.h"

#include <vector>

#include "scene/log.h"

namespace render {

namespace {

// Compiles a vertex and a fragment shader, links them into one program and keeps its id in
// program_. The helpers report failures to the log with the driver's own text and signal them by
// returning 0, which build turns into false. As build destroys the old program first and stores
// the new one last, program_ stays 0 after a failure.
std::string info_log(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length counts the closing zero, so 1 means an empty log.
  if (length <= 1) return "(no message)";
  std::vector<char> text(static_cast<std::size_t>(length));
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    scene::log().error("render.shader", std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                            " shader does not compile: " + info_log(s, false));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool Shader::build(const char* vertex_source, const char* fragment_source,
                   std::initializer_list<std::pair<GLuint, const char*>> attributes) {
  destroy();
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_source);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source);
  // Both are compiled before this test, so one attempt logs the errors of both; the one that
  // compiled must still be freed.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  for (const auto& [location, name] : attributes) glBindAttribLocation(p, location, name);
  glLinkProgram(p);
  // GL only marks an attached shader for deletion, so these go with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    scene::log().error("render.shader", "program does not link: " + info_log(p, true));
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  return true;
}

void Shader::destroy() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

}  // namespace render
