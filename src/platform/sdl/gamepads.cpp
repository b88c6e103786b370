// gamepads.cpp: opening, closing and rumbling game controllers.
#include "platform/sdl/gamepads.h"

#include <algorithm>
#include <string>

#include "scene/log.h"

namespace platform::sdl {

// Keeps one open SDL handle per controller in pads_. open() starts the subsystem and adds the pads
// already there, handle() then adds or drops one for each hot-plug event, and rumble() drives
// whatever is listed. close() shuts the handles before it stops the subsystem they belong to.
bool Gamepads::open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    scene::log().info("desktop.no_gamepads", std::string("no gamepads: ") + SDL_GetError());
    return false;
  }
  subsystem_ = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) add(i);
  return true;
}

void Gamepads::close() {
  for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
  pads_.clear();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  subsystem_ = false;
}

void Gamepads::add(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  // SDL also sends an added event for a pad that was present at start-up, so the same one can come
  // from open() and again from handle(). The instance id tells them apart, where a device index
  // can shift.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  for (SDL_GameController* c : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
  SDL_GameController* c = SDL_GameControllerOpen(device_index);
  if (!c) return;
  pads_.push_back(c);
  const char* name = SDL_GameControllerName(c);
  scene::log().info("desktop.gamepad", std::string("gamepad connected: ") + (name ? name : "(unnamed)"));
}

bool Gamepads::handle(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    add(e.cdevice.which);
    return true;
  }
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* c) {
      // A removed event carries the instance id, while an added event carries a device index.
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which;
    });
    if (it != pads_.end()) {
      SDL_GameControllerClose(*it);
      pads_.erase(it);
    }
    return true;
  }
  return false;
}

bool Gamepads::rumble(float strength, int milliseconds) {
  float s = std::clamp(strength, 0.0f, 1.0f);
  // Full strength is 65535; 0.5 gives 32767, the fraction being cut off.
  auto level = static_cast<Uint16>(s * 0xFFFF);
  bool any = false;
  for (SDL_GameController* c : pads_)
    if (SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(std::max(0, milliseconds))) == 0) any = true;
  return any;
}

}  // namespace platform::sdl
