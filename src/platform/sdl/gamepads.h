// gamepads.h: the game controllers plugged in (SDL_GameController): opened
// when they appear, closed when they go, rumbled for the host's vibration.
// Their buttons reach the game through the input mapper (input_mapper.h).
// Part of the desktop backend (src/platform/sdl/).
#pragma once

#include <SDL.h>

#include <vector>

namespace platform::sdl {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads() { close(); }
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's game controller support and opens those present. False
  // (logged) when the subsystem does not start: there are then no gamepads.
  bool open();
  void close();
  // Device added and removed events; true when the event was one.
  bool handle(const SDL_Event& e);
  int count() const { return static_cast<int>(pads_.size()); }
  // Rumbles every gamepad that can; `strength` 0..1. False when none did.
  bool rumble(float strength, int milliseconds);

 private:
  void add(int device_index);
  std::vector<SDL_GameController*> pads_;
  bool subsystem_ = false;
};

}  // namespace platform::sdl
