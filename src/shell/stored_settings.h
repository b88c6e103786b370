// stored_settings.h: the readers of the stored settings that every screen
// shares, each of which hands back a value that is safe to index:
//   - the settings toggles always come back as exactly 20 entries;
//   - a weapon order is accepted only as a permutation of the 27 weapons;
//   - the menu position is clamped to 0..26.
// Also the first-run weapon order and the game speed of a slider value.
#pragma once

#include <string>
#include <vector>

namespace scene {
class Prefs;
class Random;
}  // namespace scene

namespace gb::settings {

inline constexpr const char* kLogTogglesResized = "prefs.toggles_resized";
inline constexpr const char* kLogBadWeaponOrder = "prefs.bad_weapon_order";
inline constexpr const char* kLogMenuPositionClamped = "prefs.menu_position_clamped";

// Pads with false or cuts `toggles` to exactly 20 entries.
void normalize_toggles(std::vector<bool>& toggles);
// Stored "checkKontrole" as 20 entries (absent: all false; unreadable: all
// false and logged by the decoder; another length: resized and logged).
std::vector<bool> read_toggles(const scene::Prefs& prefs);
void write_toggles(scene::Prefs& prefs, const std::vector<bool>& toggles);

// True when `order` holds each weapon index 0..26 exactly once.
bool weapon_order_valid(const std::vector<int>& order);
// 0, 1, ..., 26.
std::vector<int> identity_weapon_order();
// The first-run order: 0..26, then 100 swaps of two positions each drawn
// uniformly from 0..15 (they may coincide). Positions 16..26 keep 16..26.
std::vector<int> make_weapon_order(scene::Random& random);
// Stored "vr_Oruzja" as read (absent: 27 entries of 1), unchecked.
std::vector<int> read_weapon_order_raw(const scene::Prefs& prefs);
void write_weapon_order(scene::Prefs& prefs, const std::vector<int>& order);

// A player who has started the game before: every weapon at its own menu
// position and the first-run bookkeeping done (the start of tests and
// benchmarks that go straight to the gun stage).
void store_returning_player(scene::Prefs& prefs);

// Clamped to 0..26.
int clamp_menu_position(int position);
// Stored "menu_pozicija" (default 0), clamped; a value out of range is logged.
int read_menu_position(const scene::Prefs& prefs);
// The weapon index at a menu position of an order; the position is clamped
// and an order too short for it gives the position itself.
int weapon_at(const std::vector<int>& order, int position);

// "weaponUnlocked" + position.
std::string unlocked_key(int position);

// The gun stage's speed for a slider value: value / 20, at most 1 and never
// below kMinGameSpeed; slow motion below 0.55.
inline constexpr float kMinGameSpeed = 0.05f;
inline constexpr float kSlowMotionBelow = 0.55f;
struct GameSpeed {
  float scale = 1;
  bool slow_motion = false;
};
GameSpeed game_speed_for_slider(float slider_value);
// Stored "slider" (default 100) as a game speed.
GameSpeed read_game_speed(const scene::Prefs& prefs);

}  // namespace gb::settings
