// _initScript_globalVar.cpp: start-up settings, shot effects and the camera
// permission answer.
#include "shell/_initScript_globalVar.h"

#include <algorithm>
#include <cctype>

#include "menus/TextManager.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/world.h"
#include "shell/host_methods.h"
#include "shell/pref_keys.h"
#include "shell/save_load_GlobalSettings.h"
#include "shell/start_init.h"

namespace gb {

namespace {
// Lower case, without surrounding white space.
std::string normalized_answer(const std::string& s) {
  // The range [b, e) shrinks from both ends, and the casts to unsigned char are needed because
  // isspace is undefined for negative char values. Text of nothing but white space ends with b ==
  // e and gives an empty string, which matches neither answer.
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  std::string out = s.substr(b, e - b);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}
}  // namespace

void _initScript_globalVar::on_enable() {
  scene::Prefs& prefs = world().prefs();
  prefs.set_string(pref::kPauseFirstInterstitial, pref::kPauseFirstInterstitialValue);
  TextManager::LoadLanguage(TextManager::kEnglish);
  // This load replaces whatever the static counter held, so shots counted from here on add to the
  // stored total.
  ukupno_metaka = prefs.get_int(pref::kShotCount, pref::kShotCountDefault);
  if (scene::GameObject* s = settings1.get()) s->set_active(true);
  start_routine(Pocetna_podesavanja());
}

// Runs as a coroutine so that the wait does not block the frame. Both references are resolved
// after the wait, not before it, so no raw object pointer is held across the suspension.
scene::Routine _initScript_globalVar::Pocetna_podesavanja() {
  co_await scene::wait_seconds(1.0f);
  if (scene::GameObject* s = settings1.get()) s->set_active(false);
  if (scene::GameObject* s = settings2.get()) s->set_active(true);
}

// The count goes up before the world and host checks, so a shot is counted even where there is
// nothing to vibrate or flash.
void _initScript_globalVar::a_PucajnEfekti() {
  ++ukupno_metaka;
  scene::World* w = scene::World::current();
  if (!w) return;
  scene::HostBridge& host = w->host();
  if (!host.present()) return;
  try {
    if (is_on(save_load_GlobalSettings::checkKontrole_b, SettingsToggle::vibrate)) host.call(host::kVibrate, host::kEmpty);
    if (start_init::FlashTurnedOn == 1) host.call(host::kFlash, host::kEmpty);
  } catch (const std::exception& e) {
    scene::log().warning("shot_effects.host_failed", std::string("shot effects: ") + e.what());
  }
}

void _initScript_globalVar::GivePremissionToCameraFromAS(std::string itsBool) {
  const std::string answer = normalized_answer(itsBool);
  // A grant also stores the flash setting as 1 and shows the checkmarks, so " TRUE " switches the
  // flash on in one step. A refusal clears only the permission flag and leaves the stored flash
  // setting as it was.
  if (answer == "true") {
    start_init::hasCameraPremission = true;
    start_init::store_flash(1);
    start_init::show_checkmarks(true);
  } else if (answer == "false") {
    start_init::hasCameraPremission = false;
  }
}

void _initScript_globalVar::AskForCameraPremission() { start_init::ask_camera_permission(); }

}  // namespace gb
