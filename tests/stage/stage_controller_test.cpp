// stage_controller_test.cpp: the gun stage controller (main_init) in the main
// scene: the weapon fitted to three screen ratios and the bands between, the
// action-button column and its pictures, ordinary and other weapons, the
// settings applied (speed and slow motion with the audio pitch, surroundings,
// loops, ambient effects, unlimited ammunition, mirrored view), the Back key
// and the menu button, tips, the advertisement request, and what a new
// weapon must not inherit from the old one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gun_stage_world.h"
#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/sprite_renderer.h"
#include "shell/host_methods.h"
#include "shell/start_init.h"
#include "stage/btn_Zoom.h"
#include "stage/mirror.h"
#include "stage/shakeRotate.h"
#include "weapons/generic/mguntrigger.h"

namespace gb {
namespace {

using stage_test::calls;
using stage_test::make_template;
using stage_test::rec_enable;
using stage_test::StageWorld;
using stage_test::weapon_json;

// Compares component by component within `eps`, because expected values such as 1.2222222 are
// rounded decimals. EXPECT_NEAR lets the test go on, so one call can report x, y and z together.
void expect_vec(scene::Vec3 got, scene::Vec3 want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// Writes a whole array of kToggleCount flags, so a toggle that is not in `on` is stored as off and
// a second call replaces the first one's set. The numbers index the array unchecked and must lie
// in 0 to kToggleCount - 1. Call it before load() so that the stage finds the values when it
// starts.
void store_toggles(scene::Prefs& p, const std::set<int>& on) {
  std::vector<bool> t(pref::kToggleCount, false);
  for (int i : on) t[static_cast<std::size_t>(i)] = true;
  settings::write_toggles(p, t);
}

// ---------------------------------------------------------------- fitting

TEST(StageFitting, CameraHolderAndWeaponFollowTheScreenRatio) {
  // One screen size with the sizes expected for it. The template scale has different x and y on
  // purpose: a fitted weapon gets both from the template's x, so at 16:9 the expected y is 0.85 *
  // 2 = 1.7 and the template's 3 is dropped.
  struct Case {
    const char* what;
    int width, height;
    float camera;
    float holder;       // "MasterParent" uniform scale
    scene::Vec3 weapon;  // local scale of a weapon whose template scale is (2, 3, 1)
  };
  // The expected holder scale is the screen ratio minus 7/9, which makes 16:9 exactly 1. For
  // 2160x1080 that is 2 - 0.7777778 = 1.2222222, and for 1440x1080 it is 1.3333333 - 0.7777778 =
  // 0.5555556. The camera size is 4.2 in the rows up to ratio 1.5 and 5 from 1.6 on. The last two
  // rows lie between the weapon's bands, so the holder still scales while the weapon keeps (2, 3,
  // 1).
  const std::vector<Case> cases = {
      {"16:9", 1920, 1080, 5, 1, {0.87f * 2, 0.85f * 2, 1}},
      {"2:1", 2160, 1080, 5, 1.2222222f, {0.8f * 2, 0.8f * 2, 1}},
      {"4:3", 1440, 1080, 4.2f, 0.5555556f, {1.1f * 2, 1.11f * 2, 1}},
      {"2.4:1, the widest band", 2592, 1080, 5, 1.6222222f, {0.69f * 2, 0.68f * 2, 1}},
      {"1.6: between the bands the weapon keeps its scale", 1728, 1080, 5, 0.8222222f, {2, 3, 1}},
      {"1.5: narrow camera, weapon unchanged", 1620, 1080, 4.2f, 0.7222222f, {2, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageWorld s(c.width, c.height);
    // Puts the fixture into table entry 3 and picks menu position 3. The two numbers agree because
    // the stored settings keep the weapons at their own menu positions. The scale is passed as
    // JSON text, since weapon_json splices it in unquoted.
    s.load(3, {{3, make_template(weapon_json("Scaled", "", "rec_part", "[2, 3, 1]"), "Scaled")}});
    EXPECT_FLOAT_EQ(s.w().main_camera()->orthographic_size, c.camera);
    const float u = c.holder;
    expect_vec(s.holder()->local_scale(), {u, u, u});
    // A fatal check, because the lines below dereference the weapon. A failure here leaves the
    // whole test, so later rows are not run.
    ASSERT_NE(s.weapon(), nullptr);
    EXPECT_EQ(s.weapon()->name(), "Scaled") << "the copy loses its \"(Clone)\"";
    EXPECT_EQ(s.weapon()->parent(), s.holder());
    expect_vec(s.weapon()->local_scale(), c.weapon);
    expect_vec(s.holder()->local_position(), main_init::kHolderHome);
    expect_vec(s.obj("MasterParent_drag").position(), main_init::kDragHome);
    EXPECT_EQ(btn_Zoom::zoom_ratio, 0);
  }
}

// ---------------------------------------------------------------- buttons

TEST(StageButtons, PresentButtonsStackFromTheTopAndTheOthersHide) {
  // A weapon row with the buttons it should show. The picture name is `prefix` followed by the
  // button number less one: button 1 gives "00" after the prefix ending in "/0", and "000" after
  // the flint prefix ending in "/00".
  struct Case {
    const char* what;
    int weapon;
    std::vector<int> present;  // in order, stacked at -87, -130, ...
    const char* prefix;        // of the pictures of present buttons
    bool ordinary;
  };
  // The rows leave gaps in different places to show that position follows the order of present
  // buttons and not their number. For weapon 3, button 8 is the fifth one present and belongs at
  // -87 - 4 * 43 = -259.
  const std::vector<Case> cases = {
      {"0 Chainwas 500 (novaOruzja)", 0, {1, 2, 5}, "scene_gun/Menu_Guns/0", false},
      {"14 Volcano (ordinary)", 14, {1, 3, 4}, "scene_gun/Menu_Guns/0", true},
      {"25 Musket (flint): the other pictures", 25, {1, 2, 3, 5, 7, 8, 9}, "scene_gun/Menu_Guns/00", false},
      {"26 Rhino (novaOruzja)", 26, {1, 2, 3, 5, 6}, "scene_gun/Menu_Guns/0", false},
      {"3 Kriss (ordinary), button 8 without 5..7", 3, {1, 2, 3, 4, 8}, "scene_gun/Menu_Guns/0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageWorld s;
    s.load(c.weapon);  // the scene's own placeholder weapons, tagged by route
    EXPECT_EQ(main_init::obicnaOruzja, c.ordinary);
    // Column 0 of the weapon's table row is the name shown on the stage.
    EXPECT_EQ(s.obj("txt_gun_name").get<scene::Text>()->text(), main_init::oruzja_podaci[c.weapon][0]);
    float y = -87;
    for (int n = 1; n <= 9; ++n) {
      SCOPED_TRACE("button " + std::to_string(n));
      scene::GameObject& b = s.button(n);
      const bool present = std::find(c.present.begin(), c.present.end(), n) != c.present.end();
      EXPECT_EQ(b.active_self(), present);
      // A hidden button still has its picture replaced by "xx". The `continue` also skips the step
      // of `y`, because a hidden button takes no room in the column.
      if (!present) {
        EXPECT_EQ(s.sprite_of(b), "scene_gun/Menu_Guns/xx");
        continue;
      }
      EXPECT_EQ(s.sprite_of(b), c.prefix + std::to_string(n - 1));
      EXPECT_FLOAT_EQ(b.anchored_position().y, y);
      // Moves the expected place down one row, for present buttons alone: -87, -130, -173 and so
      // on.
      y -= 43;
    }
  }
}

// Goes from a weapon with seven buttons to one with three in the same scene, so places and
// pictures left from the first would show. Button 5 is fourth for weapon 25, at -87 - 3 * 43 =
// -216, and third for weapon 0, at -173. Its picture must also go from the flint set's "004" back
// to "04".
TEST(StageButtons, AnotherWeaponLaysTheColumnOutAgain) {
  StageWorld s;
  s.load(25);
  EXPECT_TRUE(s.button(9).active_self());
  EXPECT_FLOAT_EQ(s.button(9).anchored_position().y, -87 - 6 * 43);
  s.reenter(0);
  for (int n : {3, 4, 6, 7, 8, 9}) EXPECT_FALSE(s.button(n).active_self()) << n;
  EXPECT_FLOAT_EQ(s.button(5).anchored_position().y, -173);
  EXPECT_EQ(s.sprite_of(s.button(5)), "scene_gun/Menu_Guns/04");
  EXPECT_EQ(s.obj("txt_gun_name").get<scene::Text>()->text(), "Chainwas 500");
  // A name with a letter outside ASCII has to pass from the table to the text object unchanged.
  s.reenter(21);
  EXPECT_EQ(s.obj("txt_gun_name").get<scene::Text>()->text(), "Zielfeuergerät 38");
}

// weapon_json puts the tag on a child called "tagged", not on the root, so these rows prove that
// the parts of the weapon are searched as well. Both tags clear the ordinary flag, but flint alone
// also switches the pictures.
TEST(StageButtons, AnyObjectTaggedFlintOrNovaOruzjaMakesTheWeaponNotOrdinary) {
  struct Case {
    const char* what;
    const char* tag;
    bool ordinary;
    const char* picture_1;
  };
  const std::vector<Case> cases = {
      {"untagged", "", true, "scene_gun/Menu_Guns/00"},
      {"a part tagged novaOruzja", "novaOruzja", false, "scene_gun/Menu_Guns/00"},
      {"a part tagged flint", "flint", false, "scene_gun/Menu_Guns/000"},
      {"another tag", "weapon", true, "scene_gun/Menu_Guns/00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageWorld s;
    s.load(2, {{2, make_template(weapon_json("Tagged", c.tag), "Tagged")}});
    EXPECT_EQ(main_init::obicnaOruzja, c.ordinary);
    EXPECT_EQ(s.sprite_of(s.button(1)), c.picture_1);
  }
}

// ---------------------------------------------------------------- settings

std::vector<float> pitches(scene::World& w) {
  // Collects from the world's own list of sources, whichever object they sit on, so the caller can
  // require one pitch of them all.
  std::vector<float> out;
  for (scene::AudioSource* a : w.audio_sources().items()) out.push_back(a->pitch());
  return out;
}

// The speed is the slider divided by 20 and held between 0.05 and 1. Slow motion means a speed
// below 0.55, and the audio pitch follows the speed but stops at 0.5. Slider 5 gives 5 / 20 =
// 0.25, which is slow, with pitch 0.5. Slider 11 gives 0.55 and sits just on the far side of the
// slow-motion limit.
TEST(StageSettings, SpeedSliderSetsGameSpeedSlowMotionAndPitch) {
  struct Case {
    const char* what;
    // False leaves the preference unwritten, which differs from storing 0: an absent slider means
    // full speed, while a stored 0 means 0.05.
    bool stored;
    float slider;
    float speed;
    bool slow;
    float pitch;
  };
  const std::vector<Case> cases = {
      {"absent: full speed", false, 0, 1, false, 1},
      {"10: half speed, slow motion", true, 10, 0.5f, true, 0.5f},
      {"12: 0.6, not slow", true, 12, 0.6f, false, 0.6f},
      {"11: 0.55 is not below 0.55", true, 11, 0.55f, false, 0.55f},
      {"5: a quarter, pitch held at 0.5", true, 5, 0.25f, true, 0.5f},
      {"0: never below 0.05", true, 0, 0.05f, true, 0.5f},
      {"30: at most full speed", true, 30, 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageWorld s;
    if (c.stored) s.prefs().set_float(pref::kSlider, c.slider);
    store_toggles(s.prefs(), {2, 6, 7});  // stored toggle 2 means nothing; two loops play
    s.load(4, {}, 1.0);
    EXPECT_FLOAT_EQ(s.w().time().time_scale, c.speed);
    EXPECT_EQ(shakeRotate::slowMotion, c.slow);
    // Toggle 2 was stored as on in every row, so the rows that expect false here show that the
    // stage overwrites its entry 2 with the slow-motion result.
    EXPECT_EQ(main_init::checkKontrole_b[2], c.slow) << "the stage copy holds slow motion at 2";
    const std::vector<float> p = pitches(s.w());
    // Requires the two loops started by toggles 6 and 7. With an empty list the loop below would
    // pass without checking anything.
    ASSERT_GE(p.size(), 2u);
    for (float x : p) EXPECT_FLOAT_EQ(x, c.pitch);
  }
}

// Toggles are stored by number, and the stage maps them to sources and objects in its own order.
// Loops 0 to 4 belong to toggles 6, 7, 8, 9 and 18, while effects 0 to 2 belong to 12, 11 and 10,
// in falling order. A change to either order breaks what players have already stored.
TEST(StageSettings, TogglesShowTheirSurroundingsLoopsAndEffects) {
  struct Case {
    const char* what;
    std::set<int> on;
    const char* picture;              // of the camera's background child
    std::vector<bool> loops;          // sources 0..4 playing
    std::vector<bool> effects;        // ambient objects 0..2 active
    bool unlimited;
  };
  // Surroundings and sounds are independent: toggles 14 and 15 choose a picture without starting a
  // loop, as the row with both shows. The effects row turns on 12 and 10 and leaves 11 off, so a
  // reversed mapping alone would not be told apart, but a shifted one would.
  const std::vector<Case> cases = {
      {"nothing", {}, "stage/bench", {false, false, false, false, false}, {false, false, false}, false},
      {"forest", {14, 6}, "scene_gun/Menu_Guns/blur", {true, false, false, false, false}, {false, false, false}, false},
      {"city", {15, 7}, "scene_gun/Menu_Guns/blur2", {false, true, false, false, false}, {false, false, false}, false},
      {"forest wins over city", {14, 15}, "scene_gun/Menu_Guns/blur", {false, false, false, false, false},
       {false, false, false}, false},
      {"loops 2, 3, 4 follow 8, 9, 18", {8, 9, 18}, "stage/bench", {false, false, true, true, true}, {false, false, false},
       false},
      {"effects 0, 1, 2 follow 12, 11, 10", {12, 10}, "stage/bench", {false, false, false, false, false},
       {true, false, true}, false},
      {"unlimited ammunition", {5}, "stage/bench", {false, false, false, false, false}, {false, false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageWorld s;
    store_toggles(s.prefs(), c.on);
    s.load(6);
    // The background has to stay the first child of the camera, since it is reached by position
    // and not by name.
    auto* sr = s.obj("Main Camera").child(0)->get<scene::SpriteRenderer>();
    // A renderer with no sprite set is read as showing the bench, the picture expected when
    // neither surroundings toggle is on.
    EXPECT_EQ(sr->sprite ? sr->sprite->name : "stage/bench", c.picture);
    const main_init& st = s.stage();
    ASSERT_EQ(st.source_Sound_Effects.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(st.source_Sound_Effects[i]->is_playing(), c.loops[i]) << "loop " << i;
      EXPECT_TRUE(st.source_Sound_Effects[i]->loop);
    }
    // Source 1 plays at 0.3 of full volume. While its toggle is off the volume stays at 1, so the
    // lower value is set as part of starting the loop.
    EXPECT_FLOAT_EQ(st.source_Sound_Effects[1]->volume, c.loops[1] ? 0.3f : 1.0f);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(st.Particle_Media_Effect[i]->active_self(), c.effects[i]) << "effect " << i;
    EXPECT_EQ(main_init::_unlimitAmmo, c.unlimited);
    EXPECT_EQ(s.w().main_camera()->background, scene::Color::black());
  }
}

// Settings changed in the panel take effect when it closes, without building the stage again. The
// loop's position is noted first: it has run for a good part of half a second, so a restart on
// closing would drop it back near zero and fail the last check.
TEST(StageSettings, ClosingThePanelAppliesTheNewSettingsAndKeepsPlayingLoops) {
  StageWorld s;
  store_toggles(s.prefs(), {6});
  s.load(8);
  const main_init& st = s.stage();
  ASSERT_TRUE(st.source_Sound_Effects[0]->is_playing());
  const double loop_time = st.source_Sound_Effects[0]->time();
  ASSERT_GT(loop_time, 0);

  s.tap(s.obj("btn_settings"));
  EXPECT_TRUE(s.obj("PanelSettings").active_self());
  EXPECT_FALSE(s.obj("MasterParent_drag").active_self()) << "the weapon is put away";
  s.tap(s.obj("Toggle12"));  // rain
  s.tap(s.obj("Toggle5"));   // unlimited ammunition
  // Slider 10 stands for 10 / 20 = 0.5, the speed expected after the panel closes.
  s.obj("SpeedSlider").get<scene::Slider>()->set_value(10);
  // Back closes the panel, and that applies the settings. back() runs a single frame and no more
  // are run before the checks, so the new values must be in force by then.
  s.back();
  EXPECT_FALSE(s.obj("PanelSettings").active_self());
  EXPECT_TRUE(s.obj("MasterParent_drag").active_self());
  EXPECT_TRUE(s.obj("Rain").active_self());
  EXPECT_TRUE(main_init::_unlimitAmmo);
  EXPECT_FLOAT_EQ(s.w().time().time_scale, 0.5f);
  EXPECT_TRUE(st.source_Sound_Effects[0]->is_playing());
  EXPECT_GE(st.source_Sound_Effects[0]->time(), loop_time) << "a playing loop is not restarted";
}

// Shows the stage three times in one scene. Five loops with two sources apiece make 10, whereas
// adding them anew on each visit would leave 30.
TEST(StageSettings, LoopSourcesAreMadeOnceForTheScene) {
  StageWorld s;
  s.load(1);
  s.reenter(2);
  s.reenter(3);
  int sources = 0;
  for (const auto& c : s.obj("_init").components())
    if (dynamic_cast<scene::AudioSource*>(c.get())) ++sources;
  EXPECT_EQ(sources, 10) << "a loop and its phrases' source for each of the five";
  EXPECT_EQ(s.stage().source_Sound_Effects.size(), 5u);
}

// Over a playing loop its phrases come at random gaps, pitches and
// distances, never one twice in a row; over a loop that is off, none.
TEST(StageSettings, PhrasesPlayOverThePlayingLoopsAndNeverRepeatBackToBack) {
  StageWorld s;
  store_toggles(s.prefs(), {6, 9});  // the forest loop and the wind loop
  s.load(1);
  // Remembers where the event record stands, so that sounds from loading and creating the weapon
  // are not counted.
  const std::size_t from = s.w().events().recorded().size();
  // Long enough to bound random gaps. At the slowest, a bird every 4.5 s gives 90 / 4.5 = 20 and a
  // gust every 9 s gives 10, so the limits of 15 and 8 below leave some slack for any random
  // sequence.
  s.run(90);
  std::map<std::string, std::vector<std::string>> heard;  // loop -> phrases, in order
  std::set<std::string> pitches, volumes;
  const auto& ev = s.w().events().recorded();
  for (std::size_t i = from; i < ev.size(); ++i) {
    const scene::Event& e = ev[i];
    if (e.kind != "sound" || e.object != "_init") continue;
    const std::string clip = *e.get("clip");
    // Lists the prefixes of all five loops, so a phrase over a loop that is off adds a third key
    // to `heard` and fails the size check. A match at position 0 means the clip name starts with
    // the prefix.
    for (const char* loop : {"loop_forest_", "loop_city_", "loop_rain_", "loop_wind_", "loop_night_"})
      if (clip.rfind(loop, 0) == 0) {
        heard[loop].push_back(clip);
        pitches.insert(*e.get("pitch"));
        volumes.insert(*e.get("volume"));
      }
  }
  // Must come before the lookups below: operator[] on a map inserts a missing key, which would
  // change the size.
  ASSERT_EQ(heard.size(), 2u) << "phrases only over the two loops that play";
  EXPECT_GE(heard["loop_forest_"].size(), 15u) << "a bird every 1.2 to 4.5 s";
  EXPECT_GE(heard["loop_wind_"].size(), 8u) << "a gust every 3 to 9 s";
  for (const auto& [loop, clips] : heard) {
    SCOPED_TRACE(loop);
    for (std::size_t i = 1; i < clips.size(); ++i) EXPECT_NE(clips[i], clips[i - 1]) << "phrase " << i + 1;
    // Two clips taking turns would satisfy the check against repeats, so at least three different
    // ones are required.
    EXPECT_GE(std::set<std::string>(clips.begin(), clips.end()).size(), 3u);
  }
  EXPECT_GT(pitches.size(), 10u);
  EXPECT_GT(volumes.size(), 10u);
}

TEST(StageSettings, MirroredViewIsSetBeforeTheNewWeaponWakes) {
  struct Case {
    const char* what;
    bool toggle;
  };
  // The flag is static and outlives a world, so both directions are tried. The normal row stores
  // no toggles and expects the flag to be cleared.
  for (const Case& c : std::vector<Case>{{"mirrored", true}, {"normal", false}}) {
    SCOPED_TRACE(c.what);
    StageWorld s;
    if (c.toggle) store_toggles(s.prefs(), {3});
    mirror::mirorBool = !c.toggle;  // as the menu screen may have left it
    s.load(5, {{5, make_template(weapon_json("Watcher", "", "rec_part", "1",
                                             R"({"name": "watch", "scripts": [{"class": "rec_enable"}]})"),
                                 "Watcher")}});
    // The count guards the loop below, which would pass on an empty list. Both moments matter,
    // because a script that reads the flag on its first enabling would keep a stale value even if
    // the second one were right.
    ASSERT_GE(rec_enable::mirror_seen.size(), 2u) << "enabled when created and again under the holder";
    for (bool seen : rec_enable::mirror_seen) EXPECT_EQ(seen, c.toggle);
    EXPECT_EQ(mirror::mirorBool, c.toggle);
  }
}

// ---------------------------------------------------------------- leaving

TEST(StageBack, BackKeyClosesThePanelsFirst) {
  struct Case {
    const char* what;
    const char* opener;  // button that opens a panel, or "" for none
    const char* panel;
    int backs_to_menu;   // Back keys until the menu shows
  };
  const std::vector<Case> cases = {
      {"nothing open", "", "", 1},
      {"settings panel open", "btn_settings", "PanelSettings", 2},
      {"media panel open", "btn_media", "PanelMediaMenu", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageWorld s;
    s.load(0);
    // An empty opener has a zero first character, so nothing is tapped in that row.
    if (*c.opener) s.tap(s.obj(c.opener));
    // Starts at 1 because the last Back, the one that leaves for the menu, is pressed after the
    // loop. With `backs_to_menu` 1 the body is skipped; with 2 it runs once and closes the panel.
    for (int i = 1; i < c.backs_to_menu; ++i) {
      s.back();
      EXPECT_FALSE(s.obj(c.panel).active_self());
      EXPECT_TRUE(s.obj("InitMain").active_self()) << "only the panel closed";
      EXPECT_TRUE(s.obj("MasterParent_drag").active_self());
      EXPECT_NE(s.weapon(), nullptr);
    }
    s.back();
    EXPECT_FALSE(s.obj("InitMain").active_self());
    EXPECT_FALSE(s.obj("InitMenuMain").active_self());
    EXPECT_TRUE(scene::log().errors().empty()) << "no carousel in this scene: the calls into the menu do nothing";
    // Allows one more frame for the weapon's removal to take effect before the holder's children
    // are counted.
    s.frames(1);
    EXPECT_EQ(s.holder()->child_count(), 0u) << "the weapon is gone";
  }
}

// Uses a 4:3 screen so that the camera must return to the size fitted to this screen, 4.2, and not
// to the usual 5. Slider 10 puts the stage at half speed, which makes the return to 1 visible.
TEST(StageBack, MenuButtonRestoresSpeedCameraAndRemovesCopies) {
  StageWorld s(1440, 1080);
  s.prefs().set_float(pref::kSlider, 10);
  s.load(7);
  s.w().main_camera()->orthographic_size = 1.6f;  // zoomed in
  // Made after load() has run its frames, so the sweep that comes before a weapon's creation
  // cannot be what removes it.
  s.w().create("spark(Clone)");
  s.tap(s.obj("btn_menu"));
  EXPECT_FLOAT_EQ(s.w().time().time_scale, 1);
  EXPECT_FLOAT_EQ(s.w().main_camera()->orthographic_size, 4.2f);
  EXPECT_FALSE(s.obj("InitMain").active_self());
  s.frames(1);
  EXPECT_EQ(s.w().find_any("spark(Clone)"), nullptr);
  EXPECT_EQ(s.holder()->child_count(), 0u);
}

TEST(StageBack, BackKeyShowsTheCarouselPageWhenTheMenuIsThere) {
  StageWorld s;
  s.load(0);
  scene::GameObject& page = *s.w().find_any("Panel_main-menu2");  // the menu screen's carousel page
  ASSERT_FALSE(page.active_in_hierarchy());
  s.back();
  EXPECT_TRUE(page.active_self());
  EXPECT_FALSE(s.obj("InitMain").active_self());
}

// ---------------------------------------------------------------- a new weapon

TEST(StageCreation, TheNewWeaponNeverSeesTheOldOne) {
  // Gives both weapons a part named "lock", so a search by name during the change could find the
  // old weapon's part. The "watch" part records which one it got.
  const std::string lock_part = R"({"name": "lock"}, {"name": "watch", "scripts": [{"class": "rec_enable"}]})";
  StageWorld s;
  // The last argument, 0 seconds, runs no frames, so the weapon has not been created yet and the
  // leftover copy below is in place when the sweep comes.
  s.load(9,
         {{9, make_template(weapon_json("First", "novaOruzja", "rec_part", "1", lock_part), "First")},
          {10, make_template(weapon_json("Second", "", "rec_part", "1", lock_part), "Second")}},
         0);
  s.w().create("leftover_shell(Clone)");
  s.run(0.5);
  EXPECT_EQ(s.w().find_any("leftover_shell(Clone)"), nullptr) << "copies are swept before the creation";
  EXPECT_FALSE(main_init::obicnaOruzja);
  // Drops what the first weapon's watcher saw, leaving the record to the second weapon.
  rec_enable::own_lock_seen.clear();

  // The next weapon comes in the same frame as the old one goes.
  s.stage().btn_menu_back();
  // These steps are written out because reenter() runs a frame between leaving and returning,
  // which would give the old weapon time to go.
  s.prefs().set_int(pref::kMenuPosition, 10);
  s.stage().InitMain->set_active(true);
  s.stage().InitMenuMain->set_active(true);
  s.run(0.5);
  EXPECT_EQ(s.weapon()->name(), "Second");
  EXPECT_TRUE(main_init::obicnaOruzja) << "the old weapon's tag does not count";
  // Without this check the loop below would also pass if the watcher had not been enabled at all.
  ASSERT_FALSE(rec_enable::own_lock_seen.empty());
  for (bool own : rec_enable::own_lock_seen) EXPECT_TRUE(own) << "\"lock\" found by name is the new weapon's";
}

TEST(StageCreation, AHeldOpenSlideOfTheLastWeaponIsForgotten) {
  StageWorld s;
  s.load(22, {}, 0);  // the break-action launcher's row: no generic trigger of its own
  // The flag is static, so it outlives the weapon that set it. It is set after a load that runs no
  // frames and before the creation, which is the step expected to clear it.
  mguntrigger::zadnjiMetak = true;  // the generic weapon shown before was left open
  s.run(0.5);
  EXPECT_FALSE(mguntrigger::zadnjiMetak);
}

// Follows the start by frame counts from a load that runs none. After 18 frames (0.3 s) the panel
// is as it was set, after 24 (0.4 s) it follows the weapon's wish, and after 33 (0.55 s)
// `advOnStart` has become true. The checks sit on both sides of each moment, so a changed delay
// needs new run lengths here.
TEST(StageCreation, ShowsTipsWhenTheWeaponAsksAndTellsTheMenuScreen) {
  struct Case {
    const char* what;
    bool wants;
    bool tips_open_before;
  };
  const std::vector<Case> cases = {
      {"a weapon that wants tips", true, false},
      {"one that does not hides an open panel", false, true},
      {"one that does not", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageWorld s;
    const std::string tips_part =
        std::string(R"({"name": "tipper", "scripts": [{"class": "rec_part", "fields": {"wantsTips": )") +
        (c.wants ? "true" : "false") + "}}]}";
    // Set by hand so that the check after load() can see it cleared. That load runs no frames, so
    // the clearing belongs to showing the stage and not to a later step.
    start_init::menuScene = true;
    s.load(11, {{11, make_template(weapon_json("Tipper", "flint", "rec_part", "1", tips_part), "Tipper")}}, 0);
    EXPECT_FALSE(start_init::menuScene) << "the menu screen is not the active screen any more";
    // The panel is opened or closed by hand before the first frame. The row that starts open
    // proves that a weapon without tips hides it, and does not merely leave it alone.
    s.obj("Tips").set_active(c.tips_open_before);
    EXPECT_FALSE(main_init::advOnStart);
    s.run(0.3);
    EXPECT_EQ(s.obj("Tips").active_self(), c.tips_open_before) << "not before 0.35 s";
    s.run(0.1);
    EXPECT_EQ(s.obj("Tips").active_self(), c.wants);
    EXPECT_FALSE(main_init::advOnStart);
    s.run(0.15);
    EXPECT_TRUE(main_init::advOnStart);
  }
}

// ---------------------------------------------------------------- advertisement

TEST(StageAdvert, MagazineAdvertAsksTheHostAndSurvivesItsFailure) {
  // `calls` counts requests that reached the host, so a failing host still expects 1. Without a
  // host the request is dropped and nothing is logged.
  struct Case {
    const char* what;
    bool host;
    bool failing;
    std::size_t calls;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"with a host", true, false, 1, false},
      {"failing host: logged, nothing raised", true, true, 1, true},
      {"without a host: nothing", false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageWorld s(1920, 1080, c.host);
    if (c.failing) s.host.fail(host::kMagazineAdvert);
    s.load(0);
    // Forgets calls made while loading, so the count covers the request below alone. The failure
    // set earlier must survive this, as the failing row still expects a log entry.
    s.host.clear();
    EXPECT_NO_THROW(main_init::SarzerReklama());
    EXPECT_EQ(s.host.count(host::kMagazineAdvert), c.calls);
    if (c.calls) {
      EXPECT_EQ(s.host.calls().back().arg, std::optional<std::string>(""));
    }
    // The log is emptied when a StageWorld is built, so an entry from the failing row cannot reach
    // the next one.
    EXPECT_EQ(scene::log().has("stage.advert_failed"), c.logged);
  }
}

}  // namespace
}  // namespace gb
