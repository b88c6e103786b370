// start_init.cpp: the menu screen controller: first run, music, Back key,
// buttons, the host calls of the menu screen and the camera-flash handlers.
#include "shell/start_init.h"

#include <algorithm>
#include <initializer_list>

#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/host.h"
#include "scene/input.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/world.h"
#include "shell/_initScript_globalVar.h"
#include "shell/host_methods.h"
#include "shell/pref_keys.h"
#include "shell/save_load_GlobalSettings.h"
#include "shell/stored_settings.h"
#include "stage/main_init.h"
#include "stage/mirror.h"

namespace gb {

namespace {

// Drives the menu screen from engine callbacks, button messages and routines that act after a
// delay. on_load puts the first-run music toggle into the stored preferences, where MenuMusicOn
// later reads it. on_enable repeats the work needed at each showing: music check, banner, shot
// count and rating reminder. The flash methods share the static setting and permission, and reach
// the checkmarks through Instance, so they also work without an object at hand. Calls to the host
// are made only when one is present, and just some of them catch its failures.
bool is_open(const scene::Ref& panel) {
  scene::GameObject* o = panel.get();
  return o && o->active_in_hierarchy();
}

void close(const scene::Ref& panel) {
  if (scene::GameObject* o = panel.get()) o->set_active(false);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void start_init::on_load() {
  // A controller loaded later does not take over while the first is still referenced.
  if (!Instance) Instance = this;
  scene::Prefs& prefs = world().prefs();
  // An absent key reads as kYes, so empty preferences count as a first run.
  if (prefs.get_string(pref::kFirstRun, pref::kYes) == pref::kYes) {
    // The very first run: the menu music is on before the settings panel has
    // ever been opened.
    save_load_GlobalSettings::checkKontrole_b = settings::read_toggles(prefs);
    // The index is in range because read_toggles has already sized the list.
    save_load_GlobalSettings::checkKontrole_b[index_of(SettingsToggle::music)] = true;
    // MenuMusicOn reads the preferences and not checkKontrole_b, so the change must be stored to
    // have an effect.
    settings::write_toggles(prefs, save_load_GlobalSettings::checkKontrole_b);
  }
  invoke("provereZaFlash", 1.0f);
}

void start_init::on_start() {
  // The count for the rating reminder restarts here; on_enable adds to it.
  P = 0;
  interstActive = true;
  world().set_time_scale(1);
  save_load_GlobalSettings::cold_Init();
  start_routine(MenuMusicOn());
}

void start_init::on_enable() {
  scene::World& w = world();
  menuScene = true;
  // actZombieBtn, started below, sets this again after a delay.
  mirror::mir = 1;
  // With the weapon carousel closed the first page shows, whichever page was
  // left hidden when the gun stage was opened.
  if (!is_open(PanelMenu2))
    if (scene::GameObject* page = w.find_any(kFirstPage))
      if (scene::Animator* a = page->get<scene::Animator>()) a->set_bool(kPageShown, true);
  start_routine(MenuMusicOn());
  P += 1;
  scene::HostBridge& host = w.host();
  // A failing advertisement is logged; the banner, the stored shot count and
  // the rating reminder below still follow.
  if (main_init::advOnStart && host.present()) {
    try {
      host.call(host::kReturnAdvert, host::kEmpty);
    } catch (const std::exception& e) {
      scene::log().warning("menu.advert_failed", std::string("return advertisement: ") + e.what());
    }
  }
  start_routine(ShowBanner());
  w.prefs().set_int(pref::kShotCount, _initScript_globalVar::ukupno_metaka);
  start_routine(actZombieBtn());
  // Counting from 0, the fifth increment makes P 5, the first value above 4. The flag is set
  // before the call, so a host that throws is not asked again at the next showing.
  if (!RateOnBackCalled && P > kRateOnBackAfter) {
    RateOnBackCalled = true;
    RateOnBack();
  }
}

void start_init::on_disable() { menuScene = false; }

void start_init::update() {
  if (world().input().key_pressed(scene::Key::back)) back_key();
}

// ---------------------------------------------------------------- routines

scene::Routine start_init::MenuMusicOn() {
  scene::Prefs& prefs = world().prefs();
  const bool music_on = is_on(settings::read_toggles(prefs), SettingsToggle::music);
  scene::AudioSource* music = object().get<scene::AudioSource>();
  if (!music_on && music) music->stop();
  co_await scene::wait_seconds(kMusicCheckSeconds);
  // The source is fetched again because it may have gone during the wait.
  music = object().get<scene::AudioSource>();
  if (!music) co_return;
  // While the first-run flag still reads kYes, a toggle that is off does not stop the music here;
  // control goes on to the playing test. That test keeps a pass from restarting music that already
  // plays.
  if (!music_on && prefs.get_string(pref::kFirstRun, pref::kYes) != pref::kYes)
    music->stop();
  else if (!music->is_playing())
    start_routine(FadeMusicIn());
}

// Starts the music quiet and raises it, by the frame, to its own volume.
scene::Routine start_init::FadeMusicIn() {
  scene::AudioSource* music = object().get<scene::AudioSource>();
  if (!music) co_return;
  // Taken once, while the value is still negative. A fade cut short leaves the source quiet, and
  // reading the volume again would make that the new full level.
  if (musicVolume_ < 0) musicVolume_ = music->volume;
  const float full = musicVolume_;
  music->set_volume(full * 0.001f);
  music->play();
  for (float t = 0; t < kMusicFadeSeconds;) {
    co_await scene::next_frame();
    music = object().get<scene::AudioSource>();
    // Stopping the music or losing its source ends the fade, so a later stop is not undone.
    if (!music || !music->is_playing()) co_return;
    // Unscaled time keeps the fade at three seconds whatever the game speed.
    t += world().time().unscaled_delta;
    const float x = std::min(t / kMusicFadeSeconds, 1.0f);
    // Halfway, at t = 1.5, x is 0.5 and the volume a quarter of full.
    music->set_volume(full * x * x);  // a gentle start, a steady rise
  }
  music->set_volume(full);
}

// Writes the mirror state at once, after 0.3 s and after 1.6 s, overriding changes made to it in
// between. The last pass leaves mir alone.
scene::Routine start_init::actZombieBtn() {
  mirror::mir = 1;
  mirror::mirorBool = false;
  co_await scene::wait_seconds(0.3f);
  mirror::mir = 1;
  mirror::mirorBool = false;
  co_await scene::wait_seconds(1.3f);
  mirror::mirorBool = false;
}

scene::Routine start_init::ShowBanner() {
  co_await scene::wait_seconds(kBannerDelay);
  ShowBanner2();
}

void start_init::init_obj_after_settings() { start_routine(MenuMusicOn()); }

// ---------------------------------------------------------------- Back key

void start_init::back_key() {
  bool closed = false;
  for (scene::Ref* panel : {&freeOffers, &rateMenu, &PanelINFO, &PanelEXIT}) {
    if (!is_open(*panel)) continue;
    close(*panel);
    // Leaving the rating prompt by Back also rewrites the stored start count; the other panels
    // only close.
    if (panel == &rateMenu) world().prefs().set_int(pref::kTotalStarts, -2);
    closed = true;
  }
  if (is_open(PanelMediaMenu)) {
    close(PanelMediaMenu);
    return;
  }
  if (is_open(PanelModels)) {
    close(PanelModels);
    return;
  }
  if (is_open(PanelSettings)) {
    close(PanelSettings);  // closing the panel stores the settings
    return;
  }
  // Without this, a press that closed a prompt would also leave the carousel or ask to exit.
  if (closed) return;
  if (is_open(PanelMenu2)) {
    world().send_message(kCarouselPage, "sakri_Menu2");
    world().send_message(kCarouselPage, "prikazi_Menu1");
    return;
  }
  scene::HostBridge& host = world().host();
  if (host.present()) host.call(host::kShowExit, host::kShowExitArg);
}

// ---------------------------------------------------------------- buttons

void start_init::rate_Adroid() {
  scene::World& w = world();
  // The flag below is stored even without a host, but not when this call throws.
  if (w.host().present()) w.host().call(host::kRate, host::kEmpty);
  w.prefs().set_int(pref::kRated, 1);
  w.prefs().flush();
}

void start_init::share_Adroid() {
  scene::World& w = world();
  // As with rating, a throwing host leaves the flag unset.
  if (w.host().present()) w.host().call(host::kShare, host::kEmpty);
  w.prefs().set_int(pref::kShared, 1);
  w.prefs().flush();
}

void start_init::MoreGames() {
  if (world().host().present()) world().host().call(host::kMore, host::kEmpty);
}

void start_init::exitApp() {
  // The engine layer has no quit of its own: the host ends the app.
  scene::HostBridge& host = world().host();
  if (host.present())
    host.call(host::kQuit);
  else
    scene::log().info("menu.no_host_to_quit", "exitApp: no host to end the app");
}

void start_init::ShowBanner2() {
  if (world().host().present()) world().host().call(host::kShowBanner, host::kEmpty);
}

void start_init::play_clip(const scene::AudioClipPtr& clip) {
  // Button sounds use the same source as the menu music; without a source or clip the tap is
  // silent.
  scene::AudioSource* src = object().get<scene::AudioSource>();
  if (src && clip) src->play_one_shot(clip);
}

void start_init::playShort() { play_clip(btn_Short); }

void start_init::playLong() { play_clip(btn_Long); }

void start_init::Otvori_URL(std::string url) { open_url(url); }

void start_init::open_url(const std::string& url) {
  // Being static, this finds the world through current() and does nothing when there is none.
  scene::World* w = scene::World::current();
  if (!w) return;
  // Tested before the host, so an empty address is logged as such even when no host is present.
  if (url.empty()) {
    scene::log().info("menu.no_address", "no web address to open");
    return;
  }
  if (!w->host().present()) {
    scene::log().info("menu.no_host_to_open", "no host to open " + url);
    return;
  }
  w->host().call(host::kOpenUrl, url);
}

void start_init::RateOnBack() {
  scene::World* w = scene::World::current();
  if (!w || !w->host().present()) return;
  w->host().call(host::kRateOnBack);
  // Reached only when the reminder call returned, so a failed request is not reported.
  FlurrySingle(host::kRateOnBack);
}

void start_init::FlurrySingle(const std::string& event) { report_event(host::kAnalytics, event); }

void start_init::report_event(const char* method, const std::string& event) {
  scene::World* w = scene::World::current();
  if (!w || !w->host().present()) return;
  try {
    w->host().call(method, event);
  } catch (const std::exception& e) {
    scene::log().warning("menu.analytics_failed", "analytics event \"" + event + "\": " + e.what());
  }
}

// ---------------------------------------------------------------- camera flash

void start_init::show_checkmarks(bool on) {
  start_init* s = Instance.get();
  if (!s) return;
  if (scene::GameObject* c = s->check1.get()) c->set_active(on);
  if (scene::GameObject* c = s->check2.get()) c->set_active(on);
}

int start_init::stored_flash() {
  scene::World* w = scene::World::current();
  // Without a world the answer is the default.
  return w ? w->prefs().get_int(pref::kFlashOn, pref::kFlashOnDefault) : pref::kFlashOnDefault;
}

void start_init::store_flash(int value) {
  // Memory changes even without a world to store the value in.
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
    // This overwrites a stored 1, so permission granted later does not bring the flash back by
    // itself.
    store_flash(0);
  }
}

// The setting and the permission must both be fresh before apply_flash_setting compares them.
// Without a host the earlier permission stands; at its initial false, the setting is stored as 0.
void start_init::provereZaFlash() {
  FlashTurnedOn = stored_flash();
  scene::HostBridge& host = world().host();
  // A failing host ends this check here (logged by the engine).
  if (host.present()) hasCameraPremission = host.call_bool(host::kHasCameraPermission);
  apply_flash_setting();
}

void start_init::AskForCameraPremission() { ask_camera_permission(); }

void start_init::ask_camera_permission() {
  FlashTurnedOn = stored_flash();
  if (hasCameraPremission) {
    // Any value but 1 turns on: 0 gives 1, 1 gives 0, and a stray 7 gives 1.
    int next = FlashTurnedOn != 1 ? 1 : 0;
    show_checkmarks(next == 1);
    store_flash(next);
    return;
  }
  scene::World* w = scene::World::current();
  // Without permission a tap leaves the setting as it was and only sends the request.
  if (!w || !w->host().present()) return;
  try {
    w->host().call(host::kRequestCameraPermission);
  } catch (const std::exception& e) {
    scene::log().warning("flash.permission_request_failed",
                         std::string("RequestCameraPremission failed: ") + e.what());
    hasCameraPremission = false;
  }
}

}  // namespace gb
