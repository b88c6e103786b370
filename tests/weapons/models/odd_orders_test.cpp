// odd_orders_test.cpp: the carbine and the AK played at the wrong moments:
// every button spammed a frame apart, and the stage left in the middle of a
// pull (its ejection and landing still to come) and the weapon picked again,
// which starts it afresh: empty, uncocked, on safe, its cover shut.
#include <gtest/gtest.h>

#include "model_stage.h"
#include "weapons/models/M4A1_lock.h"
#include "weapons/models/M4A1_panel_open_closed.h"
#include "weapons/models/ak47_bullets.h"
#include "weapons/models/ak_lock.h"
#include "weapons/models/ak_reload_script.h"

namespace gb::models_test {
namespace {

struct Line {
  const char* name;
  int index;          // the carousel's weapon, or -1
  const char* model;  // the extra model's name on its page, or ""
  bool* cocked;
  int* count;
  bool* safe;
};

class OddOrders : public ::testing::TestWithParam<Line> {};

TEST_P(OddOrders, SpammedButtonsAndAStageLeftMidPull) {
  const Line& l = GetParam();
  GenericStage g(generic_test::StageOptions{l.index < 0 ? 8 : l.index, {}, -1, 1, l.model});
  auto press = [&](int button, int times) {
    for (int i = 0; i < times; ++i) {
      g.d.button(button);
      g.d.frames(1);
    }
  };
  press(4, 9);  // the magazine: in, out, ... in
  g.d.wait(0.4);
  EXPECT_EQ(g.label(), "30/30");
  press(2, 6);  // the handle worked six times: cocked, five rounds thrown out at most
  g.d.wait(1.2);
  EXPECT_TRUE(*l.cocked);
  EXPECT_GE(*l.count, 25);
  press(3, 7);  // the lever round and round; the trigger pulled in between
  press(1, 5);
  g.d.wait(1.5);
  EXPECT_GE(*l.count, 0);
  // The stage left a frame after a pull, and the weapon picked again.
  g.d.button(2);
  g.d.back();
  g.d.wait(1.5);
  if (*l.model)
    g.d.pick_model(l.model);
  else
    g.d.pick(l.index);
  g.d.wait(0.6);
  EXPECT_EQ(g.label(), "0/30");
  EXPECT_FALSE(*l.cocked);
  EXPECT_TRUE(*l.safe);
  EXPECT_FALSE(M4A1_panel_open_closed::M4A1_panel_opened);
  std::size_t m = g.mark();
  g.d.hold_button(1, 0.3);
  g.d.wait(0.3);
  EXPECT_EQ(g.shots(m), 0);
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

INSTANTIATE_TEST_SUITE_P(PrefixRifles, OddOrders,
                         ::testing::Values(Line{"M4A1", 9, "", &M4A1_reload_script::M4A1_OnceReloaded, &M4A1_bullets::Bullets_M4A1,
                                                &M4A1_lock::M4A1_locked},
                                           Line{"AK", -1, "AK-007", &ak_reload_script::ak_OnceReloaded, &ak47_bullets::Bullets_AK,
                                                &ak_lock::ak_locked}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace gb::models_test
