// window.cpp: SDL video start-up, the ES 2 context hints and the window.
#include "platform/sdl/window.h"

#include "scene/log.h"

namespace platform::sdl {

// Owns SDL's video subsystem, the window and its GL context, acquired in that order by open() and
// given up in reverse by close(). Each member records what was really obtained, so close() can
// undo a half-finished open() and can be called again, as the destructor does. The size, swap and
// fullscreen calls work on the open window.
Window::~Window() { close(); }

bool Window::open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL could not start its video: ") + SDL_GetError();
    return false;
  }
  video_ = true;
  // An OpenGL ES 2 context, so the renderer's `#version 100` shaders run as
  // they do under WebGL 1.
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    // The message is taken before close(), whose SDL calls could replace the error text.
    error = std::string("SDL could not open a window with OpenGL ES 2: ") + SDL_GetError();
    close();
    return false;
  }
  title_ = options.title;
  fullscreen_ = options.fullscreen;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. vsync_
  // is true only if it was asked for and the driver accepted it.
  vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return true;
}

void Window::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_ = false;
}

void Window::size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void Window::framebuffer_size(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void Window::toggle_fullscreen() {
  bool on = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    scene::log().warning("desktop.fullscreen", std::string("fullscreen could not be changed: ") + SDL_GetError());
    return;
  }
  // Reached only after SDL made the change, so a failed toggle leaves the flag matching the
  // window.
  fullscreen_ = on;
}

}  // namespace platform::sdl
