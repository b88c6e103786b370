// pref_keys.h: the names of every stored setting the game uses, with the value
// a reader takes when the key is absent. One place, so that writers and
// readers in different screens cannot drift apart (docs/settings.md).
#pragma once

#include "shell/settings_toggle.h"
#include "stage/weapon_table.h"

namespace gb::pref {

// ---- settings panel ------------------------------------------------------
// Bool array (array encoding, pref_arrays.h): the 20 settings toggles.
inline constexpr const char* kToggles = "checkKontrole";
inline constexpr int kToggleCount = kSettingsToggleCount;  // settings_toggle.h names them
// Float: the speed slider; the gun stage's speed is value / 20.
inline constexpr const char* kSlider = "slider";
inline constexpr float kSliderDefault = 100.0f;

// ---- install and daily bookkeeping (save_load_GlobalSettings::cold_Init) --
// Int array (array encoding): weapon index shown at each menu position.
inline constexpr const char* kWeaponOrder = "vr_Oruzja";
inline constexpr int kWeaponCount = static_cast<int>(weapon_table::kWeapons);  // one entry per weapon
inline constexpr int kWeaponOrderDefaultEntry = 1;  // 27 entries of 1 when absent
// Int: the weapon count (27) once cold_Init has run; any other value forces the
// first-run path.
inline constexpr const char* kReachable = "br_dostupnih_o";
inline constexpr int kReachableDefault = 0;
inline constexpr int kReachableDone = kWeaponCount;
// String: "yes" until the weapon order has been generated.
inline constexpr const char* kFirstRun = "PrviPut";
inline constexpr const char* kYes = "yes";
inline constexpr const char* kNo = "no";
// Int: day stamp (year * 365 + day of year) of the last counted start;
// absent reads as the current year * 365.
inline constexpr const char* kLastStartDay = "danzadnjegpokretanja";
// Int: number of distinct days on which the app was started.
inline constexpr const char* kDaysStarted = "starost_app";
inline constexpr int kDaysStartedDefault = 0;

// ---- camera flash, shot counter -------------------------------------------
// Int: 1 = blink the camera flash on every shot.
inline constexpr const char* kFlashOn = "FlashUkljucen";
inline constexpr int kFlashOnDefault = 0;
// Int: total shots over all runs.
inline constexpr const char* kShotCount = "ukupno_metaka";
inline constexpr int kShotCountDefault = 0;

// ---- keys left for the host (written, never read by the game) -------------
inline constexpr const char* kPauseFirstInterstitial = "PauzaZaPrviINT";  // string "da"
inline constexpr const char* kPauseFirstInterstitialValue = "da";
inline constexpr const char* kAudioSourceOn = "audSrcOn";  // int 0

// ---- menu, rating, sharing --------------------------------------------------
// Int: current menu position, 0..26 (read through read_menu_position).
inline constexpr const char* kMenuPosition = "menu_pozicija";
inline constexpr int kMenuPositionDefault = 0;
// Int per menu position: "weaponUnlocked" + position in decimal; 1 = unlocked.
inline constexpr const char* kUnlockedPrefix = "weaponUnlocked";
inline constexpr const char* kRated = "rated";          // int, 1 = never ask again
inline constexpr const char* kDontRate = "dontRate";    // int, 1 = never ask again
inline constexpr const char* kTotalStarts = "totalStarts";  // int, raised by the host only
inline constexpr const char* kLiked = "liked";          // int, 1 = social page opened
inline constexpr const char* kShared = "shared";        // int, 1 = the game was shared

// ---- banner carousel ----------------------------------------------------------
inline constexpr const char* kBannerLinks = "Links";   // string, default ""
inline constexpr const char* kBannerLast = "Last";     // int, default 0
inline constexpr const char* kBannerCount = "maxNu";   // int, default 0

}  // namespace gb::pref
