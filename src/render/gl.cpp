// gl.cpp: GL error reporting for the renderer.
#include "render/gl.h"

#include <string>

#include "scene/log.h"

namespace render {

const char* gl_error_name(GLenum e) {
  switch (e) {
    case GL_NO_ERROR: return "GL_NO_ERROR";
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "unknown GL error";
  }
}

bool gl_check(const char* where) {
  bool ok = true;
  // A lost context keeps answering errors; a bounded loop cannot hang.
  for (int i = 0; i < 16; ++i) {
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    ok = false;
    scene::log().error("render.gl_error", std::string(where) + ": " + gl_error_name(e));
  }
  return ok;
}

}  // namespace render
