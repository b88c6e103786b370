// Panel_Main_Menu2.cpp: the weapon carousel, the unlock offer, the rating
// prompt and the menu page switches.
#include "menus/Panel_Main_Menu2.h"

#include <algorithm>
#include <cmath>

#include "menus/_swipe.h"
#include "menus/extra_models.h"
#include "menus/social_page.h"
#include "scene/animator.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "shell/GameModeSelection.h"
#include "shell/host_methods.h"
#include "shell/pref_keys.h"
#include "shell/save_load_GlobalSettings.h"
#include "shell/start_init.h"
#include "shell/stored_settings.h"
#include "stage/main_init.h"

namespace gb {

namespace {

void set_active(const scene::Ref& r, bool on) {
  if (scene::GameObject* o = r.get()) o->set_active(on);
}

void set_label(scene::World& w, const char* name, const std::string& text) {
  if (scene::GameObject* o = w.find(name))
    if (scene::Text* t = o->get<scene::Text>()) t->set_text(text);
}

// The weapon table's description (empty outside 0..26).
std::string weapon_description(int weapon) {
  if (weapon < 0 || weapon >= static_cast<int>(weapon_table::kWeapons)) return {};
  return std::string(main_init::oruzja_opis[static_cast<std::size_t>(weapon)][1]);
}

void analytics(const std::string& event) { start_init::report_event(host::kAnalyticsSingle, event); }

}  // namespace

// ---------------------------------------------------------------- helpers

std::string Panel_Main_Menu2::weapon_name(int weapon) {
  if (weapon < 0 || weapon >= static_cast<int>(weapon_table::kWeapons)) return {};
  return std::string(main_init::oruzja_podaci[static_cast<std::size_t>(weapon)][0]);
}

bool Panel_Main_Menu2::locked(scene::World& w, int position) {
  return position > kLastFreePosition && w.prefs().get_int(settings::unlocked_key(position), 0) != 1;
}

Panel_Main_Menu2* Panel_Main_Menu2::find(scene::World& w) {
  if (Panel_Main_Menu2* s = Instance.get()) return s;
  return w.find_script<Panel_Main_Menu2>();
}

void Panel_Main_Menu2::set_page_shown(scene::GameObject* page, bool shown) {
  if (!page) return;
  if (scene::Animator* a = page->get<scene::Animator>())
    a->set_bool(kPageShown, shown);
  else
    scene::log().warning("menu.no_page_animator", "\"" + page->path() + "\" has no animator to show or hide it");
}

void Panel_Main_Menu2::show_offer_button() { set_active(freeOffersButton, locked(world(), pozicija)); }

// ---------------------------------------------------------------- lifecycle

void Panel_Main_Menu2::on_load() {
  Instance = this;
  scene::Prefs& prefs = world().prefs();
  if (prefs.get_int(pref::kRated, 0) == 0 && prefs.get_int(pref::kDontRate, 0) == 0 &&
      prefs.get_int(pref::kTotalStarts, 0) > 2) {
    set_active(rateMenu, true);
    prefs.set_int(pref::kTotalStarts, 0);
  }
}

void Panel_Main_Menu2::on_start() {
  show_offer_button();
  active = false;
}

void Panel_Main_Menu2::on_enable() {
  scene::World& w = world();
  // The engine keeps animator parameters while an object is hidden: the page
  // that was slid away last time comes back shown.
  set_page_shown(&object(), true);
  set_page_shown(w.find_any(kFirstPage), true);
  // A step's slide cut short by the page going away ends in place.
  if (scene::GameObject* o = slid_.get()) o->set_anchored_position({0, o->anchored_position().y, 0});
  pozicija = settings::read_menu_position(w.prefs());
  pozicija_vr = settings::weapon_at(save_load_GlobalSettings::vr_Oruzja, pozicija);
  // An unlock that came while the page was hidden shows now.
  show_offer_button();
  oruzje = w.find(kPicture);
  if (!oruzje) return;
  show_labels();
  show_picture();
}

// The name and description of the weapon at `pozicija_vr`, on the labels
// that are there.
void Panel_Main_Menu2::show_labels() {
  scene::World& w = world();
  set_label(w, kNameLabel, weapon_name(pozicija_vr));
  set_label(w, kDescription, weapon_description(pozicija_vr));
}

// Its carousel picture on the picture button, when that is showing.
void Panel_Main_Menu2::show_picture() {
  scene::GameObject* picture = world().find(kPicture);
  if (!picture) return;
  oruzje = picture;
  scene::UiImage* image = picture->get<scene::UiImage>();
  if (!image) return;
  if (pozicija_vr >= 0 && static_cast<std::size_t>(pozicija_vr) < Menu_Oruzja.size())
    image->sprite = Menu_Oruzja[static_cast<std::size_t>(pozicija_vr)];
  else
    scene::log().warning("menu.no_picture", "no carousel picture for weapon " + std::to_string(pozicija_vr));
}

// ---------------------------------------------------------------- the carousel

void Panel_Main_Menu2::nextWPN() { step(true); }

void Panel_Main_Menu2::prevWPN() { step(false); }

void Panel_Main_Menu2::step(bool forward) {
  scene::World& w = world();
  int& last = save_load_GlobalSettings::br_dostupnih_oruzja;
  if (last <= 9) last = 10;
  if (active) {
    // Leaving the more-weapons page: to the first position going forward,
    // the last one going back.
    set_active(SelWeap, true);
    set_active(Panel, true);
    set_active(MoreWeap, false);
    pozicija = forward ? 0 : last;
    start_routine(set_active_later(false));
  } else {
    pozicija += forward ? 1 : -1;
  }
  const bool past_end = forward ? pozicija > last : pozicija < 0;
  if (past_end && !active) {
    // One step past either end: the more-weapons page, the position stays at
    // that end.
    set_active(SelWeap, false);
    set_active(Panel, false);
    set_active(MoreWeap, true);
    pozicija = forward ? last : 0;
    start_routine(set_active_later(true));
  }
  pozicija = settings::clamp_menu_position(pozicija);
  show_offer_button();
  pozicija_vr = settings::weapon_at(save_load_GlobalSettings::vr_Oruzja, pozicija);
  show_labels();
  w.prefs().set_int(pref::kMenuPosition, pozicija);
  show_picture();
  CheckIfVideoAvailable();
  // The new weapon comes in from the side the step goes to.
  stop_routine(sliding_);
  if (scene::GameObject* before = slid_.get()) before->set_anchored_position({0, before->anchored_position().y, 0});
  slid_ = scene::Ref(active_page());
  sliding_ = start_routine(slide_in(slid_, forward ? kStepSlide : -kStepSlide));
}

scene::GameObject* Panel_Main_Menu2::active_page() {
  scene::GameObject* more = MoreWeap.get();
  return more && more->active_self() ? more : SelWeap.get();
}

scene::Routine Panel_Main_Menu2::slide_in(scene::Ref page, float from) {
  for (float t = 0;; t += world().time().unscaled_delta) {
    scene::GameObject* o = page.get();
    if (!o) co_return;
    const float u = std::min(t / kStepSeconds, 1.0f), ease = 1 - (1 - u) * (1 - u) * (1 - u);
    o->set_anchored_position({from * (1 - ease), o->anchored_position().y, 0});
    if (u >= 1) co_return;
    co_await scene::next_frame();
  }
}

scene::Routine Panel_Main_Menu2::set_active_later(bool value) {
  co_await scene::wait_seconds(kPageSwitchDelay);
  active = value;
}

scene::Routine Panel_Main_Menu2::btn_Oruzje() {
  // The swipe detector sees the touch end in this frame's update.
  co_await scene::end_of_frame();
  const float swipe = _swipe::length;
  if (std::fabs(swipe) > kSwipeSteps) {
    step(swipe > 0);
    co_return;
  }
  scene::World& w = world();
  extra_models::forget();
  w.send_message(kMenuController, "destroyIkon", {}, false);
  analytics(std::string(kPickEvent) + weapon_name(pozicija_vr));
  set_page_shown(&object(), false);
  co_await scene::wait_seconds(kPickDelay);
  // Hiding this page ends the routine after this step: the rest runs now.
  object().set_active(false);
  set_active(InitMain, true);
  set_active(InitMenuMain, true);
  set_active(Init1, false);
  set_active(InitMenu, false);
}

// ---------------------------------------------------------------- unlock offer

void Panel_Main_Menu2::CheckIfVideoAvailable() {
  if (!GameModeSelection::imaRewardVideo) GameModeSelection::DaLiImaVideo();
}

void Panel_Main_Menu2::ShowOffers() {
  if (GameModeSelection::imaRewardVideo) {
    set_active(offerVideo, true);
    set_active(NoVideo, false);
  } else {
    set_active(offerVideo, false);
    set_active(NoVideo, true);
    CheckIfVideoAvailable();
  }
}

void Panel_Main_Menu2::ShowVideoAd() {
  GameModeSelection::unlockWeapon = true;
  // The unlock goes to the position the video was asked for, wherever the
  // carousel stands when the host reports the video watched.
  offerPozicija = pozicija;
  GameModeSelection::PrikaziRewardVideo();
  analytics(kVideoEvent);
}

void Panel_Main_Menu2::Unlock() {
  scene::World& w = world();
  const int position = offerPozicija >= 0 ? offerPozicija : pozicija;
  offerPozicija = -1;
  w.prefs().set_int(settings::unlocked_key(position), 1);
  set_active(freeOffers, false);
  if (object().active_in_hierarchy()) start_routine(offer_button_later());
  w.prefs().flush();
  kojeOruzje = std::string(kUnlockEvent) + weapon_name(settings::weapon_at(save_load_GlobalSettings::vr_Oruzja, position));
  analytics(kojeOruzje);
}

scene::Routine Panel_Main_Menu2::offer_button_later() {
  co_await scene::wait_seconds(kOfferButtonDelay);
  // Hidden for the unlocked position; another locked one keeps its button.
  show_offer_button();
}

// ---------------------------------------------------------------- like, share, rate

void Panel_Main_Menu2::LikeUs() {
  start_init::open_url(social_page_url());
  world().prefs().set_int(pref::kLiked, 1);
  world().prefs().flush();
}

void Panel_Main_Menu2::share_Adroid() {
  scene::World& w = world();
  if (w.host().present()) w.host().call(host::kShare, host::kEmpty);
  set_active(offerRate, false);
  w.prefs().set_int(pref::kShared, 1);
  w.prefs().flush();
}

void Panel_Main_Menu2::Rate() {
  scene::World& w = world();
  if (w.host().present()) w.host().call(host::kRate, host::kEmpty);
  set_active(offerRate, false);
  set_active(rateMenu, false);
  w.prefs().set_int(pref::kRated, 1);
  w.prefs().flush();
}

void Panel_Main_Menu2::RateLater() {
  set_active(rateMenu, false);
  world().prefs().set_int(pref::kTotalStarts, -2);
}

void Panel_Main_Menu2::DontRate() {
  set_active(rateMenu, false);
  world().prefs().set_int(pref::kDontRate, 1);
}

// ---------------------------------------------------------------- menu pages

void Panel_Main_Menu2::prikazi_Menu1() { set_page_shown(world().find_any(kFirstPage), true); }

void Panel_Main_Menu2::sakri_Menu1() {
  set_page_shown(world().find_any(kFirstPage), false);
  world().send_message(kMenuController, "repositParticles", {}, false);
}

scene::Routine Panel_Main_Menu2::sakri_Menu2() {
  set_page_shown(&object(), false);
  co_await scene::wait_seconds(kPageHideDelay);
  object().set_active(false);
}

}  // namespace gb
