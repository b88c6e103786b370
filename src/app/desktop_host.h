// desktop_host.h: the host on the desktop (gunbench). The game calls the host
// by method name (shell/host_methods.h); here each method does what a desktop
// can honestly do: gamepad rumble for vibration, a white flash of the window
// for the camera flash, the camera permission granted at once, no
// advertisements (calls logged), a rewarded video that is always "ready" and
// that asks the player to confirm the unlock (no video is shown), rate and
// more games in the system browser, share to the clipboard, a real exit
// confirmation, and a landscape display for the orientation queries.
//
// What the window can do comes through DesktopActions (the SDL front end in
// desktop_main.cpp; a fake in tests). Answers go back as callbacks, delivered
// by the world at the next input step to the object carrying the receiving
// script class (platform::AnsweringHost, shared with the browser's host).
#pragma once

#include <string>
#include <vector>

#include "platform/common/answering_host.h"

namespace app {

class DesktopActions {
 public:
  virtual ~DesktopActions() = default;
  // Rumbles the gamepads; false when there is none.
  virtual bool rumble(float strength, int milliseconds) = 0;
  // A short white flash of the whole window.
  virtual void flash() = 0;
  // A yes/no question in a dialog; true for yes.
  virtual bool confirm(const std::string& title, const std::string& question, const std::string& yes,
                       const std::string& no) = 0;
  // Opens an http(s) address in the browser; false when refused or failed.
  virtual bool open_url(const std::string& url) = 0;
  // Puts text on the clipboard; false when that failed.
  virtual bool copy_text(const std::string& text) = 0;
  // A short message on screen.
  virtual void notice(const std::string& text) = 0;
  // Ends the game at the end of this frame.
  virtual void quit() = 0;
};

// Addresses the host opens; empty ones are not opened (logged instead).
struct DesktopLinks {
  std::string rate;  // "Rate": where the game can be rated
  std::string more;  // "More": more games
  std::string share_text = "Gun Bench: a weapon-handling simulator.";
};

class DesktopHost : public platform::AnsweringHost {
 public:
  static constexpr int kRumbleMs = 120;
  static constexpr float kRumbleStrength = 0.7f;
  // The game's methods for a web address (the argument) and for ending the
  // app (the menu's exit button, after its own confirmation).
  static constexpr const char* kOpenUrl = "OpenURL";
  static constexpr const char* kQuit = "Quit";

  // `receivers`: who takes each answer (the game's description).
  DesktopHost(DesktopActions& actions, std::vector<scene::HostReceiver> receivers, DesktopLinks links = {});

  bool present() const override { return true; }
  void call(const scene::HostCall& c) override;
  bool call_bool(const scene::HostCall& c) override;
  int call_int(const scene::HostCall& c) override;

 private:
  void open_link(const std::string& method, const std::string& url);

  DesktopActions& actions_;
  DesktopLinks links_;
};

}  // namespace app
