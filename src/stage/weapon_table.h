// weapon_table.h: the gun stage's weapon table, read through main_init
// (main_init::oruzja_podaci, main_init::oruzja_opis) by the stage and by the
// weapon menu. Row = weapon index 0..26.
//   kPodaci: 12 columns. 0 the display name; 1..9 the action-button flags of
//   buttons 1..9 (FIRE, RELOAD, LOCK, CLIP, AttGrenade, Silencer, GunStock,
//   FrontHandle, RammingRod): the one-space string kAbsent means the button is
//   absent for this weapon, any other value ("P", "1", "3") that it is there;
//   10 and 11 are kept as data and read by nothing.
//   kOpis: 2 columns. 0 a name (read by nothing; row 26 is shorter than the
//   display name), 1 the description the weapon menu shows.
// Names are UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace gb::weapon_table {

// Sizes both grids, so a new weapon needs this count raised and a row at the same index in kPodaci
// and in kOpis. A surplus row does not compile, but a forgotten one does: it is filled with
// default string views of length zero. Those differ from the one-space kAbsent, so button_present
// would report all nine buttons for that weapon.
inline constexpr std::size_t kWeapons = 27;
// The name, nine flags and two further columns make the 12. A row written with too few strings
// still compiles, with its last columns left as zero-length views, and a flag left out in the
// middle moves the later flags one button down. Keep every column filled, with kAbsent's single
// space where a button is missing.
inline constexpr std::size_t kColumns = 12;
// The name takes column 0, so a button's number is its column with no offset. This is therefore
// the last valid button and not one past it: a loop over the buttons runs from 1 up to and
// including 9. Columns 10 and 11 lie beyond it, and button_present refuses them.
inline constexpr std::size_t kButtons = 9;
// Compared by content, so a flag must be exactly one space to mean absent; no space or two spaces
// would count as present. Volcano (row 14) has the space in column 2 and so no RELOAD button,
// while the "3" of HK G36C (row 2) in that column counts as present just as a "1" does.
inline constexpr std::string_view kAbsent = " ";

using Row = std::array<std::string_view, kColumns>;
using Grid = std::array<Row, kWeapons>;
using DescriptionGrid = std::array<std::array<std::string_view, 2>, kWeapons>;

// clang-format off
inline constexpr Grid kPodaci = {{
    //  name                          1 FIRE 2     3     4     5     6     7     8     9     10    11
    {"Chainwas 500",                  "P",  "1",  " ",  " ",  "1",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Flintlock",                     "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"HK G36C",                       "P",  "3",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Kriss",                         "P",  "1",  "1",  "1",  " ",  " ",  " ",  "1",  " ",  " ",  " "},
    {"40' M",                         "P",  "3",  "1",  "1",  " ",  " ",  "1",  " ",  " ",  " ",  " "},
    {"MX8 Asault",                    "P",  "3",  "1",  "1",  " ",  " ",  "1",  " ",  " ",  " ",  " "},
    {"19-11",                         "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"M 203",                         "P",  "1",  " ",  " ",  "1",  " ",  " ",  " ",  " ",  " ",  " "},
    {"CR6A",                          "P",  "3",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Mi4 A Strike",                  "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"SIGGY-SMALLZ 2.2.6.",           "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"It's IG 2.5.0.",                "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Thickens 9PM",                  "P",  "3",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Siggy 556",                     "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Volcano",                       "P",  " ",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Thommy",                        "P",  "1",  " ",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"60' M",                         "P",  "1",  " ",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"M9-22 Plastic",                 "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Crna Strela",                   "P",  "1",  " ",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"M1 Carbine",                    "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Webley MK1",                    "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Zielfeuergerät 38",             "P",  "1",  " ",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Stevens Lord Gun",              "P",  "1",  "1",  " ",  "1",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Springfield",                   "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"MPX",                           "P",  "1",  "1",  "1",  " ",  " ",  " ",  " ",  " ",  " ",  " "},
    {"Musket",                        "P",  "1",  "1",  " ",  "1",  " ",  "1",  "1",  "1",  " ",  " "},
    {"Rhino 200DS Black Finish",      "P",  "1",  "1",  " ",  "1",  "1",  " ",  " ",  " ",  " ",  " "},
}};

// The row index alone ties a description to its weapon, so the order must be that of kPodaci: a
// row inserted or moved in one grid only gives the weapons after it the wrong text. Do not match
// by text instead: row 26 has different names in the two grids, and rows 1 and 25 have the same
// description. Each description is three lines parted by "\n".
inline constexpr DescriptionGrid kOpis = {{
    {"Chainwas 500", "MAGAZINE SIZE: 5+1 rounds\nACTION: Pump\nCARTRIDGE: 12 gauge, 18.5 inch"},
    {"Flintlock", "Caliber: .45 in (11.4 mm) ball\nACTION: Flintlock\nFeed: Single shot"},
    {"HK G36C", "MAGAZINE SIZE: 30\nMODES: Semi & Full Auto\nCARTRIDGE: 9 x 39mm"},
    {"Kriss", "MAGAZINE SIZE: 15\nMODES: Semi & Full Auto\nCARTRIDGE: .45 ACP (11.43x23 mm)"},
    {"40' M", "MAGAZINE SIZE: 30\nMODES: Semi & Full Auto\nCARTRIDGE: 9x19mm Luger/Para"},
    {"MX8 Asault", "MAGAZINE SIZE: 30\nMODES: Semi & Full Auto\nCARTRIDGE: 5.56×45mm"},
    {"19-11", "MAGAZINE SIZE: 7\nMODES: Semi-automatic\nCARTRIDGE: 7.62×51mm"},
    {"M 203", "Eff range: up to 150 m point target\n up to 350 meters area target\nCARTRIDGE: 40mm (40x46)"},
    {"CR6A", "MAGAZINE SIZE: 30\nAction: gas operated, rotating bolt\nCARTRIDGE: 5.56x45 /.223 Rem"},
    {"Mi4 A Strike", "MAGAZINE SIZE: 30\nMODES: Full Auto\nCARTRIDGE: 5.56mm"},
    {"SIGGY-SMALLZ 2.2.6.", "MAGAZINE SIZE: 12\nMODES: semi-automatic\nCARTRIDGE: .357 SIG, .40SW"},
    {"It's IG 2.5.0.", "MAGAZINE SIZE: 15\nMODES: Semi-automatic\nCARTRIDGE: 9x17 / .380ACP"},
    {"Thickens 9PM", "MAGAZINE SIZE: 20\nMODES: Semi & Full Auto\nCARTRIDGE: 9x18 mm PM"},
    {"Siggy 556", "MAGAZINE SIZE: 30\nMODES: Full Auto\nCARTRIDGE: .223Remington (5.56x45)"},
    {"Volcano", "MAGAZINE SIZE: 100\nMaximum range: 1.000 m, 1.093 yd\nCARTRIDGE: 7.62×51mm"},
    {"Thommy", "MAGAZINE SIZE: 30\nMODES: Full Auto\nCARTRIDGE: .45ACP"},
    {"60' M", "MAGAZINE SIZE: 100\nAction: Gas operated, Open bolt\nCARTRIDGE: 7.62x51mm"},
    {"M9-22 Plastic", "MAGAZINE SIZE: 10 rnds\nAction: Double & Single\nCaliber: .22LR"},
    {"Crna Strela", "MAGAZINE SIZE: 5 rnds\nAction: Manual bolt action\nCARTRIDGE: 12.7x108mm"},
    {"M1 Carbine", "MAGAZINE SIZE: 15 rnds\nAction: gas operated\nCARTRIDGE: .30 Carbine"},
    {"Webley MK1", "MAGAZINE SIZE: 7 rnds\nMODES: Semi-Auto\nCARTRIDGE: .380ACP"},
    {"Zielfeuergerät 38", "MAGAZINE SIZE: 100 rnds\nACTION: Blowback\nCARTRIDGE: 7.92 x 57mm"},
    {"Stevens Lord Gun", "MAGAZINE SIZE: 1 rnd, single shot\nACTION: Tip-Up\nCARTRIDGE: .22"},
    {"Springfield", "MAGAZINE SIZE: 19 rnds\nMODES: Semi-Auto\nCARTRIDGE: 9mm"},
    {"MPX", "MAGAZINE SIZE: 30 rnds\nMODES: Semi & Full Auto\nCARTRIDGE: 9mm"},
    {"Musket", "Caliber: .45 in (11.4 mm) ball\nACTION: Flintlock\nFeed: Single shot"},
    {"Rhino 200DS Black", "Shots: 6 rnds\nAction: Double & Single\nCaliber: .357 Mag"},
}};
// clang-format on

// True when button `button` (1..9) is present for weapon `weapon` (0..26);
// false outside those ranges.
constexpr bool button_present(std::size_t weapon, std::size_t button) {
  // The range tests come first because std::array's operator[] does not check its index, and &&
  // stops before the read. Button 0 needs its own test: column 0 holds the name, which differs
  // from kAbsent and would read as present. A negative argument turns into a huge unsigned value
  // and fails the upper bound. For the Musket, (25, 9) reads "1" and gives true, (25, 4) reads the
  // space and gives false; (27, 1) gives false without touching the table.
  return weapon < kWeapons && button >= 1 && button <= kButtons && kPodaci[weapon][button] != kAbsent;
}

}  // namespace gb::weapon_table
