// LevelAsyncLoading.cpp: the background load, the bar and Continue.
#include "shell/LevelAsyncLoading.h"

#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/world.h"
#include "shell/host_methods.h"

namespace gb {

void LevelAsyncLoading::on_start() {
  async = world().scenes().load_async(kMainScene);
  async->set_allow_activation(continued);
  counter = kStartPercent;
  if (scene::UiImage* bar = loadingProgress.get()) {
    bar->fill_amount = counter / 100.0f;
    bar->object().set_active(true);
  }
  if (scene::GameObject* o = LoadingGO.get()) o->set_active(true);
  if (scene::GameObject* o = ContinueBtn.get()) o->set_active(false);
  scene::HostBridge& host = world().host();
  if (host.present()) host.call(host::kHideBanner, host::kEmpty);
}

void LevelAsyncLoading::update() {
  if (counter < kFullPercent) {
    counter += kPercentPerFrame;
    if (scene::UiImage* bar = loadingProgress.get()) bar->fill_amount = counter / 100.0f;
  } else if (!AdOk) {
    AdOk = true;
    if (scene::GameObject* o = LoadingGO.get()) o->set_active(false);
    if (scene::GameObject* o = ContinueBtn.get()) o->set_active(true);
  }
}

void LevelAsyncLoading::nastaviContinueIzAS(std::string) {
  if (scene::GameObject* o = ContinueBtn.get()) o->set_active(false);
  // A failing host must not keep the player on the loading screen: the
  // failure is logged and the main scene still takes over.
  scene::HostBridge& host = world().host();
  try {
    if (host.present()) {
      host.call(host::kShowBanner, host::kEmpty);
      host.call(host::kShowStartInterstitial);
    }
  } catch (const std::exception& e) {
    scene::log().warning("loading.host_failed", std::string("Continue: ") + e.what());
  }
  continued = true;
  if (async) async->set_allow_activation(true);
}

}  // namespace gb
