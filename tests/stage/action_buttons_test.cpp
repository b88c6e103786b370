// action_buttons_test.cpp: the action buttons of the gun stage in the main
// scene with fixture weapons whose parts record what reaches them: both
// dispatch tables (ordinary weapons and weapons tagged novaOruzja or flint),
// the held fire button, the pitch following the game speed, handlers and
// messages nobody answers, where the weapon's _toolScript may sit, bindings
// while a weapon is replaced, buttons bound to run-time copies, and the idle
// fading of the column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gun_stage_world.h"
#include "scene/audio_source.h"
#include "stage/_toolScript_ButtonsReflection.h"
#include "stage/main_panel_gun_menu.h"

namespace gb {
namespace {

using stage_test::calls;
using stage_test::make_template;
using stage_test::StageWorld;
using stage_test::weapon_json;
using Calls = std::vector<std::string>;

// All nine buttons shown in one column, whatever the weapon table says for
// the fixture's row.
void show_all_buttons(StageWorld& s) {
  for (int n = 1; n <= 9; ++n) {
    s.button(n).set_active(true);
    s.button(n).set_anchored_position({0, -87.0f - 43.0f * static_cast<float>(n - 1), 0});
  }
}

StageWorld& with_weapon(StageWorld& s, const std::string& tag, const std::string& part_class = "rec_part") {
  s.load(0, {{0, make_template(weapon_json("Fixture", tag, part_class), "Fixture")}});
  show_all_buttons(s);
  calls().clear();
  return s;
}

TEST(ActionButtons, EachButtonPassesItsTouchAsTheWeaponKindSays) {
  struct Row {
    int button;
    Calls ordinary_press, ordinary_release;
    Calls other_press, other_release;  // tagged novaOruzja or flint
  };
  // The press frame of button 1 is also its first held frame: two hovers.
  const std::vector<Row> rows = {
      {1, {"p1:hover", "p1:hover"}, {"p1:release"}, {"p1:hover", "p1:hover"}, {"p1:release"}},
      {2, {"p2:press"}, {"p2:release"}, {"p2:ReloadBack"}, {"p2:ReloadFwd"}},
      {3, {"p3:press"}, {"p3:release"}, {"p3:LockState"}, {"p3:release"}},
      {4, {"p4:press"}, {"p4:release"}, {"p4:SarzerF"}, {"p4:release"}},
      {5, {"p5:press"}, {"p5:release"}, {"p5:DodajMetak"}, {"p5:PrstGore"}},
      {6, {"p6:press"}, {"p6:release"}, {"p6:DodajMoon"}, {"p6:PrstGore"}},
      {7, {"p7:press"}, {"p7:release"}, {"p7:StaviKapislu"}, {}},
      {8, {"p8:press"}, {"p8:release"}, {"p8:DodajBarut"}, {}},
      {9, {"p9:press"}, {"p9:release"}, {"p9:press"}, {"p9:release"}},
  };
  for (const char* tag : {"", "novaOruzja", "flint"}) {
    SCOPED_TRACE(std::string("weapon tagged \"") + tag + "\"");
    StageWorld s;
    with_weapon(s, tag);
    const bool ordinary = *tag == 0;
    ASSERT_EQ(main_init::obicnaOruzja, ordinary);
    for (const Row& r : rows) {
      SCOPED_TRACE("button " + std::to_string(r.button));
      calls().clear();
      s.press(s.button(r.button));
      EXPECT_EQ(calls(), ordinary ? r.ordinary_press : r.other_press);
      calls().clear();
      s.release();
      EXPECT_EQ(calls(), ordinary ? r.ordinary_release : r.other_release);
    }
    EXPECT_TRUE(scene::log().errors().empty());
  }
}

TEST(ActionButtons, HeldFireButtonHoversEveryFrameUntilReleasedOrLeft) {
  StageWorld s;
  with_weapon(s, "novaOruzja");
  s.press(s.button(1));
  s.frames(29);
  EXPECT_EQ(calls(), Calls(31, "p1:hover")) << "30 held frames and the press itself";
  calls().clear();

  // The finger slides off the button: no more fire, though still held.
  s.w().input().touch_move(0, {960, 540});
  s.frames(5);
  EXPECT_TRUE(calls().empty());
  // Back onto it: firing again.
  s.w().input().touch_move(0, s.centre(s.button(1)));
  s.frames(3);
  EXPECT_EQ(calls(), Calls(3, "p1:hover"));
  calls().clear();

  s.release();
  s.frames(10);
  EXPECT_EQ(calls(), Calls{"p1:release"}) << "one release, then nothing";
}

TEST(ActionButtons, PressesBringThePitchToTheGameSpeed) {
  StageWorld s;
  with_weapon(s, "");
  auto pitches = [&] {
    std::vector<float> out;
    for (scene::AudioSource* a : s.w().audio_sources().items()) out.push_back(a->pitch());
    return out;
  };
  ASSERT_FALSE(pitches().empty());

  s.w().set_time_scale(0.3f);
  s.tap(s.button(2));
  for (float p : pitches()) EXPECT_FLOAT_EQ(p, 0.5f) << "never below 0.5";

  // A weapon's own pitch stays while the speed does not change.
  scene::AudioSource* first = s.w().audio_sources().items().front();
  first->set_pitch(1.3f);
  s.tap(s.button(2));
  EXPECT_FLOAT_EQ(first->pitch(), 1.3f);

  // Holding a button is enough to follow a new speed.
  s.press(s.button(4));
  s.w().set_time_scale(0.8f);
  s.frames(1);
  for (float p : pitches()) EXPECT_FLOAT_EQ(p, 0.8f);
  s.release();
}

TEST(ActionButtons, UnansweredHoversAndMessagesLeaveADiagnosticOptionalHandlersDoNot) {
  struct Case {
    const char* what;
    const char* tag;
    int button;
    const char* diagnostic;  // nullptr: nothing logged
  };
  const std::vector<Case> cases = {
      {"ordinary, button 2: optional press and release", "", 2, nullptr},
      {"ordinary, button 1: the hover is not optional", "", 1, "handler.none"},
      {"not ordinary, button 2: the messages need a receiver", "novaOruzja", 2, "message.no_receiver"},
      {"not ordinary, button 3: message on press", "flint", 3, "message.no_receiver"},
      {"not ordinary, button 9: optional press and release", "novaOruzja", 9, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageWorld s;
    with_weapon(s, c.tag, "rec_quiet");
    scene::log().clear();
    s.tap(s.button(c.button));
    for (const char* id : {"handler.none", "message.no_receiver"})
      EXPECT_EQ(scene::log().has(id), c.diagnostic && std::string(id) == c.diagnostic) << id;
    EXPECT_FALSE(scene::log().has("script.error"));
  }
}

TEST(ActionButtons, TheToolScriptIsFoundAnywhereInTheWeapon) {
  // The bindings sit two levels down, after other children.
  const std::string nested = R"({"object": {"name": "Nested", "children": [
      {"name": "p1", "scripts": [{"class": "rec_part"}]},
      {"name": "frame", "children": [{"name": "inner", "scripts": [{"class": "_toolScript",
          "fields": {"scrFIRE": "p1", "scrRELOAD": "frame/p2"}}]},
        {"name": "p2", "scripts": [{"class": "rec_part"}]}]}]}})";
  StageWorld s;
  s.load(13, {{13, make_template(nested, "Nested")}});
  calls().clear();
  s.tap(s.button(2));
  s.tap(s.button(1));
  EXPECT_EQ(calls(), (Calls{"p2:press", "p2:release", "p1:hover", "p1:hover", "p1:release"}));
}

TEST(ActionButtons, ButtonsDriveNothingBetweenTheOldWeaponAndTheNewBinding) {
  StageWorld s;
  s.load(2, {{2, make_template(weapon_json("Old", ""), "Old")}, {3, make_template(weapon_json("New", ""), "New")}});
  auto* reflection = s.button(2).get<_toolScript_ButtonsReflection>();
  ASSERT_NE(reflection->target(), nullptr);
  EXPECT_TRUE(reflection->target()->is_descendant_of(s.weapon()));

  s.stage().btn_menu_back();
  EXPECT_EQ(reflection->target(), nullptr) << "unbound with the weapon";
  s.frames(1);
  s.prefs().set_int(pref::kMenuPosition, 3);
  s.stage().InitMain->set_active(true);
  s.stage().InitMenuMain->set_active(true);
  s.run(0.1);
  calls().clear();
  s.tap(s.button(2));
  EXPECT_TRUE(calls().empty()) << "not bound before 0.3 s";
  s.run(0.3);
  s.tap(s.button(2));
  EXPECT_EQ(calls(), (Calls{"p2:press", "p2:release"}));
  ASSERT_NE(reflection->target(), nullptr);
  EXPECT_EQ(s.weapon()->name(), "New");
  EXPECT_TRUE(reflection->target()->is_descendant_of(s.weapon()));
}

TEST(ActionButtons, AButtonBoundToARunTimeCopyFindsTheCurrentCopy) {
  StageWorld s;
  s.load(7, {{7, make_template(weapon_json("Launcher", "", "rec_part", "1", "",
                                           R"j("runtimeCopies": ["", "", "", "", "granade(Clone)"])j"),
                               "Launcher")}});
  calls().clear();
  s.button(5).set_active(true);
  s.tap(s.button(5));
  EXPECT_TRUE(calls().empty()) << "no grenade yet";

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("grenade " + std::to_string(round));
    scene::GameObject& g = s.w().create("granade(Clone)", s.weapon());
    s.w().add_script<stage_test::rec_part>(g);
    calls().clear();
    s.tap(s.button(5));
    EXPECT_EQ(calls(), (Calls{"granade(Clone):press", "granade(Clone):release"}));
    s.w().destroy(&g);  // the shot
    s.frames(1);
  }
  calls().clear();
  s.tap(s.button(1));
  EXPECT_EQ(calls(), (Calls{"p1:hover", "p1:hover", "p1:release"})) << "the other buttons keep their parts";
}

TEST(ActionButtons, TheColumnFadesAfterFourIdleSecondsAndComesBackOnUse) {
  StageWorld s;
  s.load(0, {}, 0);
  auto alphas = [&] {
    std::vector<float> out;
    for (int n = 1; n <= 9; ++n) out.push_back(s.button(n).get<scene::UiImage>()->color.a);
    return out;
  };
  const std::vector<float> full(9, 1.0f), faded(9, main_panel_gun_menu::kFadedAlpha);
  s.run(3.9);
  EXPECT_EQ(alphas(), full);
  s.run(0.2);
  EXPECT_EQ(alphas(), faded);
  s.run(6);
  EXPECT_EQ(alphas(), faded) << "stays faded";

  s.press(s.button(2));
  EXPECT_EQ(alphas(), full) << "a button event shows it again";
  s.release();
  s.run(3.8);
  EXPECT_EQ(alphas(), full);
  s.run(1.2);
  EXPECT_EQ(alphas(), faded);

  // Shown again, the stage starts with the whole column visible.
  s.reenter(1, 0.1);
  EXPECT_EQ(alphas(), full);
  s.run(4.1);
  EXPECT_EQ(alphas(), faded) << "and fades again after a return from the menu";
}

}  // namespace
}  // namespace gb
