// save_load_GlobalSettings.cpp: the settings panel's load and save passes and
// cold_Init.
#include "shell/save_load_GlobalSettings.h"

#include <algorithm>
#include <limits>

#include "scene/log.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/world.h"
#include "shell/local_date.h"
#include "shell/stored_settings.h"

namespace gb {

// Carries settings between the preferences, the static copies that other scripts read, and the
// panel's widgets. Opening fills the statics and widgets from the store, looks up the two screen
// controllers and ends with cold_Init. Closing reads the widgets back, stores them and messages
// one of the controllers found at opening. cold_Init is static and touches no widget, so it needs
// only a current world, and it does nothing without one.
void save_load_GlobalSettings::on_enable() {
  scene::World& w = world();
  _init_menu = w.find_any("_init_menu");
  _init = w.find_any("_init");

  checkKontrole_b = settings::read_toggles(w.prefs());
  const std::size_t shown = std::min(checkKontrole.size(), checkKontrole_b.size());
  for (std::size_t i = 0; i < shown; ++i)
    if (scene::Toggle* t = checkKontrole[i].get()) t->set_on(checkKontrole_b[i], false);
  // The slider clamps to its own range; its binding updates the label.
  if (slider) slider->set_value(w.prefs().get_float(pref::kSlider, pref::kSliderDefault));

  cold_Init();
}

void save_load_GlobalSettings::on_disable() {
  scene::World& w = world();
  // A toggle without a widget keeps the value read at opening, so writing back the whole array
  // does not lose it.
  const std::size_t shown = std::min(checkKontrole.size(), checkKontrole_b.size());
  for (std::size_t i = 0; i < shown; ++i)
    if (scene::Toggle* t = checkKontrole[i].get()) checkKontrole_b[i] = t->is_on();
  // Both values are stored before the message goes out, so a receiver that reads the preferences
  // gets the new ones.
  settings::write_toggles(w.prefs(), checkKontrole_b);
  if (slider) w.prefs().set_float(pref::kSlider, slider->value());

  if (scene::GameObject* menu = _init_menu.get(); menu && menu->active_in_hierarchy())
    w.send_message(menu, kAfterSettings);
  else if (scene::GameObject* stage = _init.get(); stage && stage->active_in_hierarchy())
    w.send_message(stage, kAfterSettings);
}

void save_load_GlobalSettings::cold_Init() {
  scene::World* w = scene::World::current();
  if (!w) return;
  scene::Prefs& prefs = w->prefs();

  // This must precede the first-run test below, which reads the key set here. A stored count other
  // than 27 thus forces a new weapon order even if the first run was already marked as over.
  if (prefs.get_int(pref::kReachable, pref::kReachableDefault) != pref::kReachableDone)
    prefs.set_string(pref::kFirstRun, pref::kYes);
  br_dostupnih_oruzja = pref::kWeaponCount - 1;

  if (prefs.get_string(pref::kFirstRun, pref::kYes) == pref::kYes) {
    prefs.set_string(pref::kFirstRun, pref::kNo);
    settings::write_weapon_order(prefs, settings::make_weapon_order(w->random()));
  }

  // The order is read back even when it was just written, so a fresh and an old one pass the same
  // validity check.
  vr_Oruzja = settings::read_weapon_order_raw(prefs);
  if (!settings::weapon_order_valid(vr_Oruzja)) {
    // Menu positions index this order: a damaged one is made anew.
    scene::log().warning(settings::kLogBadWeaponOrder,
                         std::string(pref::kWeaponOrder) + " is not an order of the " +
                             std::to_string(pref::kWeaponCount) + " weapons; a new one is made");
    vr_Oruzja = settings::make_weapon_order(w->random());
    settings::write_weapon_order(prefs, vr_Oruzja);
  }

  const LocalDate d = today();
  const int stamp = day_stamp(d);
  // A second start on the same day, or one with the clock set back, is not below the stored stamp
  // and adds nothing. Days count from 1, so the absent-key default is always lower: for day 60 of
  // 2024 it is 738760 against a stamp of 738820, and the first start counts.
  if (prefs.get_int(pref::kLastStartDay, d.year * 365) < stamp) {
    prefs.set_int(pref::kLastStartDay, stamp);
    // The count stops at the largest int rather than wrapping negative.
    const int days = prefs.get_int(pref::kDaysStarted, pref::kDaysStartedDefault);
    prefs.set_int(pref::kDaysStarted, days < std::numeric_limits<int>::max() ? days + 1 : days);
  }

  // Set after the weapon order is in place, because this value is what lets later runs skip the
  // first-run path.
  prefs.set_int(pref::kReachable, pref::kReachableDone);
  prefs.flush();
}

}  // namespace gb
