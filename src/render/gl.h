// gl.h: the one place the renderer includes OpenGL ES 2 from. The desktop
// links GLESv2 directly; under Emscripten the same header is WebGL 1. Only
// core ES 2 calls are used, no extensions.
#pragma once

#include <GLES2/gl2.h>

namespace render {

// Name of a glGetError() code ("GL_INVALID_ENUM", ...).
const char* gl_error_name(GLenum e);

// Drains glGetError(); logs "render.gl_error" naming `where` and returns
// false when there was an error.
bool gl_check(const char* where);

}  // namespace render
