// extra_models_test.cpp: the revolver's extra models, templates that no
// carousel row uses, opened on the gun stage in the place of weapon 26 and
// played as a player would: "Service Six" (six chambers, the pull latch,
// the Colt trigger and hammer), "Pocket Five" (five chambers, the
// thumb latch (a lever latch to the scripts), the Colt trigger and hammer)
// and "Stainless 44" (six chambers, the sliding latch, the Colt trigger and
// hammer, the flash and shot effects run by its recoil clip's event).
#include <gtest/gtest.h>

#include <cmath>

#include "../generic/generic_stage.h"
#include "scene/resources.h"
#include "shell/_initScript_globalVar.h"
#include "stage/main_init.h"
#include "weapons/revolver/backtriger.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/lockSC.h"

namespace gb::generic_test {
namespace {

using V = std::vector<std::string>;

struct Model {
  const char* tpl;
  int chambers;
  const char* shot;
  V latch_open, latch_close;
};

class ExtraModel : public ::testing::TestWithParam<Model> {};

// The stage showing the model in weapon 26's place.
struct ModelStage : GenericStage {
  explicit ModelStage(const char* tpl, std::vector<SettingsToggle> toggles = {}) : GenericStage({26, std::move(toggles), -1, 1}) {
    main_init& stage = *w().find_any("_init")->get<main_init>();
    stage.oruzja[26] = w().resources().load_template(std::string("Weapons/") + tpl);
    stage.btn_menu_back();
    d.frames(1);
    show_stage();
    d.wait(0.6);
  }
};

TEST_P(ExtraModel, LoadFireCockAndEject) {
  const Model& mdl = GetParam();
  ModelStage g(mdl.tpl);
  ASSERT_NE(g.w().find(mdl.tpl), nullptr) << "the model is on the stage";
  const std::string cap = std::to_string(mdl.chambers);
  EXPECT_EQ(g.label(), "0/" + cap);

  std::size_t m = g.mark();
  g.d.button(3), g.d.wait(0.4);
  EXPECT_TRUE(lockSC::locktrig);
  EXPECT_EQ(g.states(m, "otvarac"), mdl.latch_open);
  for (int i = 0; i <= mdl.chambers; ++i) g.d.button(5), g.d.wait(1.4);
  EXPECT_EQ(g.label(), cap + "/" + cap);
  EXPECT_EQ(g.sounds(m, "round_refused"), 1) << "one round more than chambers";
  m = g.mark();
  g.d.button(3), g.d.wait(0.4);
  EXPECT_EQ(g.states(m, "otvarac"), mdl.latch_close);

  // Colt trigger: the hammer rises with a double-action pull and falls.
  m = g.mark();
  const float face0 = g.obj("FaceSpin").local_euler().z;
  g.d.button(1), g.d.wait(0.6);
  EXPECT_EQ(g.states(m, "Oroz"), (V{"orozCock", "orozDecockF"}));
  EXPECT_EQ(g.sounds(m, mdl.shot), 1);
  // The face turns one chamber's angle for the pull.
  float turned = std::fmod(face0 - g.obj("FaceSpin").local_euler().z + 720.0f, 360.0f);
  EXPECT_NEAR(turned, 360.0f / static_cast<float>(mdl.chambers), 1.0f);

  // Colt hammer: cocked by hand it stays back; pressed again it is lowered.
  m = g.mark();
  g.d.tap("Oroz"), g.d.wait(0.3);
  EXPECT_TRUE(backtriger::cock);
  EXPECT_EQ(g.states(m, "Oroz"), V{"orozCock"});
  g.d.tap("Oroz"), g.d.wait(0.3);
  EXPECT_FALSE(backtriger::cock);
  g.d.tap("Oroz"), g.d.wait(0.3);
  m = g.mark();
  g.d.tap("trigger"), g.d.wait(0.6);  // the touch is a trigger tick too: the fire rate runs from it
  EXPECT_EQ(g.sounds(m, mdl.shot), 1) << "a single-action shot";
  // The second cocking turned past a chamber: the pulls come round to the
  // fired first chamber (a strike on its case) and then to that round.
  m = g.mark();
  for (int i = 1; i < mdl.chambers; ++i) g.d.button(1), g.d.wait(0.6);
  EXPECT_EQ(g.sounds(m, "rev_strike"), 1);
  EXPECT_EQ(g.label(), "0/" + cap);

  g.d.button(3), g.d.wait(0.4);
  m = g.mark();
  g.d.button(2), g.d.wait(1.6);
  EXPECT_EQ(g.sounds(m, "rev_case_drop"), mdl.chambers);
  m = g.mark();
  g.d.button(6), g.d.wait(1.4);
  EXPECT_EQ(g.label(), cap + "/" + cap) << "a moon clip of the cylinder's own size";
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Revolvers, ExtraModel,
                         ::testing::Values(Model{"Service_Six", 6, "shot_357_", {"lockcolt"}, {"lockcoltidle"}},
                                           Model{"Pocket_Five", 5, "shot_38spl_", {"lockrotate"}, {"lockrotatestop"}},
                                           Model{"Stainless_44", 6, "shot_44mag_", {"lockstart"}, {"lockstop"}}),
                         [](const ::testing::TestParamInfo<Model>& i) { return std::string(i.param.tpl); });

// The recoil clip's event runs each shot's flash and shot effects once (not
// again through the trigger), and a pull on an empty chamber runs none.
TEST(ExtraModelEffects, TheRecoilClipRunsEachShotsEffectsOnce) {
  ModelStage g("Stainless_44", {SettingsToggle::vibrate});
  g.d.button(3), g.d.wait(0.4);
  g.d.button(5), g.d.wait(1.4);
  g.d.button(5), g.d.wait(1.4);
  g.d.button(3), g.d.wait(0.4);
  const int shots_before = _initScript_globalVar::ukupno_metaka;
  std::size_t m = g.mark();
  for (int i = 0; i < 6; ++i) g.d.button(1), g.d.wait(0.6);
  EXPECT_EQ(g.sounds(m, "shot_44mag_"), 2);
  EXPECT_EQ(g.clips(m, "gunshake", "Revolver"), 2);
  EXPECT_EQ(g.plays(m, "eff_pucaj"), 2) << "a flash a shot";
  EXPECT_EQ(g.bursts(m, "Smoke"), 2) << "the trigger still puffs the smoke";
  EXPECT_EQ(g.host_calls("Vibrate"), 2);
  EXPECT_EQ(_initScript_globalVar::ukupno_metaka - shots_before, 2);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

}  // namespace
}  // namespace gb::generic_test
