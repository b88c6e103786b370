// desktop_host.cpp: what each host method does on the desktop.
#include "app/desktop_host.h"

#include "scene/log.h"
#include "shell/host_methods.h"

namespace app {

namespace host = gb::host;

namespace {

// Matches on the exact text of the method name, so a name that differs in case or spelling falls
// through to the warning at the end of each dispatcher.
bool is(const scene::HostCall& c, const char* method) { return c.method == method; }

// Keeps a missing argument apart from an empty one in the log: a call to Rate without an argument
// reads Rate(), one with an empty string reads Rate("").
std::string describe(const scene::HostCall& c) {
  return c.arg ? c.method + "(\"" + *c.arg + "\")" : c.method + "()";
}

}  // namespace

DesktopHost::DesktopHost(DesktopActions& actions, std::vector<scene::HostReceiver> receivers, DesktopLinks links)
    : AnsweringHost(std::move(receivers)), actions_(actions), links_(std::move(links)) {}

// The method name serves the log line alone. An empty address stops here with an info entry, so
// the actions object is not asked to open nothing.
void DesktopHost::open_link(const std::string& method, const std::string& url) {
  if (url.empty()) {
    scene::log().info("desktop.no_link", method + ": this desktop build has no address to open for it");
    return;
  }
  actions_.open_url(url);
}

void DesktopHost::call(const scene::HostCall& c) {
  auto& log = scene::log();
  if (is(c, host::kVibrate)) {
    if (!actions_.rumble(kRumbleStrength, kRumbleMs)) log.info("desktop.no_gamepad", "Vibrate: no gamepad to rumble");
  } else if (is(c, host::kFlash)) {
    actions_.flash();
  } else if (is(c, host::kRequestCameraPermission)) {
    // Granted without asking, and delivered as a callback like any other answer, so the game takes
    // the same path as after a real permission dialog.
    answer(host::kCameraPermissionAnswer, "True");
  } else if (is(c, host::kShowBanner) || is(c, host::kHideBanner) || is(c, host::kShowStartInterstitial) ||
             is(c, host::kReturnAdvert) || is(c, host::kMagazineAdvert)) {
    log.info("desktop.no_ads", describe(c) + ": no advertisements on the desktop");
  } else if (is(c, host::kHasRewardVideo)) {
    answer(host::kRewardVideoStatus, "ima");
  } else if (is(c, host::kShowRewardVideo)) {
    bool yes = actions_.confirm("Unlock", "No video is shown here. Unlock this weapon?", "Unlock", "Cancel");
    // Exactly one of the two answers goes out for each request, so a game waiting on the video is
    // released whether the player agrees or declines.
    answer(yes ? host::kRewardVideoWatched : host::kRewardVideoAborted, "");
  } else if (is(c, host::kAnalyticsSingle) || is(c, host::kAnalytics)) {
    log.info("desktop.analytics", describe(c) + ": kept here, sent nowhere");
  } else if (is(c, host::kRate)) {
    open_link(c.method, links_.rate);
  } else if (is(c, host::kMore)) {
    open_link(c.method, links_.more);
  } else if (is(c, kOpenUrl)) {
    // A call without an argument becomes an empty address and ends in the log line of open_link.
    open_link(c.method, c.arg.value_or(""));
  } else if (is(c, host::kRateOnBack)) {
    log.info("desktop.no_reminder", "RateOnBack: no rating reminder on the desktop");
  } else if (is(c, host::kShare)) {
    std::string text = links_.share_text;
    // With no address set the share text stands alone; with one, a space and the address follow
    // it.
    if (!links_.more.empty()) text += " " + links_.more;
    if (actions_.copy_text(text)) {
      log.info("desktop.shared", "Share: copied to the clipboard: " + text);
      actions_.notice("Copied to the clipboard");
    } else {
      log.warning("desktop.share_failed", "Share: the clipboard could not be set");
    }
  } else if (is(c, kQuit)) {
    // Quits without a question, because the menu has asked already; the exit request below has to
    // ask for itself.
    actions_.quit();
  } else if (is(c, host::kShowExit)) {
    if (actions_.confirm("Gun Bench", "Quit Gun Bench?", "Quit", "Stay")) actions_.quit();
  } else if (is(c, host::kGetSystemService) || is(c, host::kGetDefaultDisplay) || is(c, host::kGetResources) ||
             is(c, host::kGetConfiguration)) {
    // Steps towards the orientation queries; nothing to do here.
  } else {
    log.warning("desktop.unknown_host_method", describe(c) + ": the desktop host has no such method");
  }
}

bool DesktopHost::call_bool(const scene::HostCall& c) {
  if (is(c, host::kHasCameraPermission)) return true;
  scene::log().warning("desktop.unknown_host_method", describe(c) + ": the desktop host has no such query");
  return false;
}

int DesktopHost::call_int(const scene::HostCall& c) {
  // Rotation 0 together with orientation 2 describes a display whose natural position is
  // landscape, so the two answers must change together. An unknown query also returns 0, and the
  // warning is what tells it apart.
  if (is(c, host::kGetRotation)) return 0;       // the natural orientation
  if (is(c, host::kOrientationField)) return 2;  // landscape
  scene::log().warning("desktop.unknown_host_method", describe(c) + ": the desktop host has no such query");
  return 0;
}

}  // namespace app
