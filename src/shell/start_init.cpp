// start_init.cpp: the menu screen controller's camera-flash handlers.
#include "shell/start_init.h"

#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/world.h"
#include "shell/host_methods.h"
#include "shell/pref_keys.h"

namespace gb {

void start_init::on_load() {
  if (!Instance) Instance = this;
  invoke("provereZaFlash", 1.0f);
}

void start_init::show_checkmarks(bool on) {
  start_init* s = Instance.get();
  if (!s) return;
  if (scene::GameObject* c = s->check1.get()) c->set_active(on);
  if (scene::GameObject* c = s->check2.get()) c->set_active(on);
}

int start_init::stored_flash() {
  scene::World* w = scene::World::current();
  return w ? w->prefs().get_int(pref::kFlashOn, pref::kFlashOnDefault) : pref::kFlashOnDefault;
}

void start_init::store_flash(int value) {
  FlashTurnedOn = value;
  if (scene::World* w = scene::World::current()) {
    w->prefs().set_int(pref::kFlashOn, value);
    w->prefs().flush();
  }
}

void start_init::apply_flash_setting() {
  if (hasCameraPremission) {
    if (FlashTurnedOn == 1)
      show_checkmarks(true);
    else if (FlashTurnedOn == 0)
      show_checkmarks(false);
  } else {
    show_checkmarks(false);
    store_flash(0);
  }
}

void start_init::provereZaFlash() {
  FlashTurnedOn = stored_flash();
  scene::HostBridge& host = world().host();
  // A failing host ends this check here (logged by the engine).
  if (host.present()) hasCameraPremission = host.call_bool(host::kHasCameraPermission);
  apply_flash_setting();
}

void start_init::AskForCameraPremission() {
  FlashTurnedOn = stored_flash();
  if (hasCameraPremission) {
    int next = FlashTurnedOn != 1 ? 1 : 0;
    show_checkmarks(next == 1);
    store_flash(next);
    return;
  }
  scene::HostBridge& host = world().host();
  if (!host.present()) return;
  try {
    host.call(host::kRequestCameraPermission);
  } catch (const std::exception& e) {
    scene::log().warning("flash.permission_request_failed",
                         std::string("RequestCameraPremission failed: ") + e.what());
    hasCameraPremission = false;
  }
}

}  // namespace gb
