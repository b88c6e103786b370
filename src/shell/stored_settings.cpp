// stored_settings.cpp: the shared, normalising readers of the stored settings.
#include "shell/stored_settings.h"

#include <algorithm>
#include <utility>

#include "scene/log.h"
#include "scene/prefs.h"
#include "scene/random.h"
#include "shell/pref_arrays.h"
#include "shell/pref_keys.h"

namespace gb::settings {

// Stands between the raw preferences and the code that indexes with them. Toggles and the menu
// position are repaired while being read, and the repair is logged but not written back, so the
// same bad value is reported at each read. The weapon order is handed out as stored, and
// weapon_order_valid is the separate test for it. The writers store what they are given without
// checking it.
void normalize_toggles(std::vector<bool>& toggles) { toggles.resize(pref::kToggleCount, false); }

std::vector<bool> read_toggles(const scene::Prefs& prefs) {
  std::vector<bool> t = pref_arrays::get_bool_array(prefs, pref::kToggles, false, pref::kToggleCount);
  // An empty read was already reported by the decoder.
  if (!t.empty() && t.size() != static_cast<std::size_t>(pref::kToggleCount))
    scene::log().warning(kLogTogglesResized, std::string(pref::kToggles) + " holds " + std::to_string(t.size()) +
                                                 " entries; read as " + std::to_string(pref::kToggleCount));
  // Also turns an empty read into all false. With 18 stored entries two are added; with 25 the
  // last five are dropped.
  normalize_toggles(t);
  return t;
}

void write_toggles(scene::Prefs& prefs, const std::vector<bool>& toggles) {
  pref_arrays::set_bool_array(prefs, pref::kToggles, toggles);
}

// Sets three keys together, so that on_load in the menu no longer sees a first run. Nothing is
// flushed here.
void store_returning_player(scene::Prefs& prefs) {
  write_weapon_order(prefs, identity_weapon_order());
  prefs.set_string(pref::kFirstRun, pref::kNo);
  prefs.set_int(pref::kReachable, pref::kReachableDone);
}

// With the right length, every entry in range and no repeats, no index can be missing, so no
// separate test for gaps is needed.
bool weapon_order_valid(const std::vector<int>& order) {
  if (order.size() != static_cast<std::size_t>(pref::kWeaponCount)) return false;
  std::vector<bool> seen(pref::kWeaponCount, false);
  for (int w : order) {
    // The range tests come first because they guard the index into seen.
    if (w < 0 || w >= pref::kWeaponCount || seen[w]) return false;
    seen[w] = true;
  }
  return true;
}

std::vector<int> identity_weapon_order() {
  std::vector<int> order(pref::kWeaponCount);
  for (int i = 0; i < pref::kWeaponCount; ++i) order[i] = i;
  return order;
}

std::vector<int> make_weapon_order(scene::Random& random) {
  std::vector<int> order = identity_weapon_order();
  for (int n = 0; n < 100; ++n) {
    int a = random.range(0, 16);
    int b = random.range(0, 16);
    // Swapping keeps each weapon exactly once, so the result passes weapon_order_valid.
    std::swap(order[a], order[b]);
  }
  return order;
}

// The default for an absent key repeats one entry, so it fails weapon_order_valid.
std::vector<int> read_weapon_order_raw(const scene::Prefs& prefs) {
  return pref_arrays::get_int_array(prefs, pref::kWeaponOrder, pref::kWeaponOrderDefaultEntry, pref::kWeaponCount);
}

void write_weapon_order(scene::Prefs& prefs, const std::vector<int>& order) {
  pref_arrays::set_int_array(prefs, pref::kWeaponOrder, order);
}

int clamp_menu_position(int position) { return std::clamp(position, 0, pref::kWeaponCount - 1); }

int read_menu_position(const scene::Prefs& prefs) {
  int p = prefs.get_int(pref::kMenuPosition, pref::kMenuPositionDefault);
  // A stored 30 becomes 26 and -3 becomes 0.
  int c = clamp_menu_position(p);
  if (c != p)
    scene::log().warning(kLogMenuPositionClamped, std::string(pref::kMenuPosition) + " " + std::to_string(p) +
                                                      " is out of range; read as " + std::to_string(c));
  return c;
}

// Position 30 is looked up as 26; if the order has only ten entries, 26 itself is returned. The
// entry found is not range-checked, so an order read raw should pass weapon_order_valid first.
int weapon_at(const std::vector<int>& order, int position) {
  int p = clamp_menu_position(position);
  return p < static_cast<int>(order.size()) ? order[p] : p;
}

std::string unlocked_key(int position) { return pref::kUnlockedPrefix + std::to_string(position); }

// Slider 100 gives 5, cut to 1. Slider 10 gives 0.5, which is slow motion; 11 gives 0.55, which is
// not, as the limit is exclusive. Slider 0 is raised to 0.05.
GameSpeed game_speed_for_slider(float slider_value) {
  float x = slider_value / 20.0f;
  if (!(x >= kMinGameSpeed)) x = kMinGameSpeed;  // also a stored NaN
  if (x > 1) x = 1;
  return {x, x < kSlowMotionBelow};
}

GameSpeed read_game_speed(const scene::Prefs& prefs) {
  return game_speed_for_slider(prefs.get_float(pref::kSlider, pref::kSliderDefault));
}

}  // namespace gb::settings
