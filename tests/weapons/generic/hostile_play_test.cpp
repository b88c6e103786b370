// hostile_play_test.cpp: a player who acts at the wrong moment: the settings
// panel opened in the instant the stage runs its delayed flash check.
#include <gtest/gtest.h>

#include "generic_stage.h"

namespace gb::generic_test {
namespace {

// The flash check 0.15 s after the stage shows opens and closes the settings
// panel for its passes; a panel the player opened before that stays open,
// and the weapon it put away comes back when the player closes it, on this
// and on the next showing of the stage.
TEST(GenericHostilePlay, PanelOpenedDuringTheFlashCheckStaysThePlayers) {
  GenericStage g({17});
  g.d.tap("btn_menu");
  g.d.wait(0.3);
  g.show_stage();
  g.d.tap("btn_settings");  // two frames: before the check
  g.d.wait(0.5);
  EXPECT_TRUE(g.obj("PanelSettings").active_self()) << "the player's panel stays open";
  g.d.tap("btn_close");
  g.d.wait(0.3);
  EXPECT_TRUE(g.obj("MasterParent_drag").active_self()) << "the weapon is back";
  EXPECT_NE(g.w().find("rel_button"), nullptr);
  g.d.tap("btn_menu");
  g.d.wait(0.3);
  g.show_stage();
  g.d.wait(0.6);
  EXPECT_NE(g.w().find("rel_button"), nullptr) << "the next weapon shows";
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

}  // namespace
}  // namespace gb::generic_test
