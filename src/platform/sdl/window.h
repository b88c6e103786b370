// window.h: the desktop's SDL2 window with its OpenGL ES 2 context: resizable,
// high-DPI aware (the framebuffer can be larger than the window's size in
// points), vsync when the driver offers it, fullscreen on request. Part of the
// desktop backend (src/platform/sdl/).
#pragma once

#include <SDL.h>

#include <string>

namespace platform::sdl {

struct WindowOptions {
  std::string title = "Gun Bench";
  int width = 1280;  // points
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Starts SDL's video, asks for an ES 2 context and opens the window; false
  // with `error` saying why.
  bool open(const WindowOptions& options, std::string& error);
  void close();

  SDL_Window* sdl() const { return window_; }
  // Size in points (mouse coordinates) and of the framebuffer in pixels.
  void size(int& w, int& h) const;
  void framebuffer_size(int& w, int& h) const;
  void swap() { SDL_GL_SwapWindow(window_); }
  // Between a window and fullscreen on the desktop's resolution (F11).
  void toggle_fullscreen();
  bool fullscreen() const { return fullscreen_; }
  bool vsync() const { return vsync_; }
  void set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
  const std::string& title() const { return title_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool video_ = false;
  bool fullscreen_ = false;
  bool vsync_ = false;
  std::string title_;
};

}  // namespace platform::sdl
