// m4a1_test.cpp: what sets the carbine apart, played through its real
// template: the handle that cocks only when let go onto a loaded magazine,
// the ejection-port cover (opened by touch or by the safety, closed by touch
// or by the safety) without which it neither fires nor throws out a round.
#include <gtest/gtest.h>

#include "model_stage.h"
#include "scene/sprite_renderer.h"
#include "weapons/models/M4A1_lock.h"
#include "weapons/models/M4A1_panel_open_closed.h"

namespace gb::models_test {
namespace {

const ModelCase& carbine() {
  for (const ModelCase& w : model_weapons())
    if (w.index == 9) return w;
  throw std::invalid_argument("no carbine in the table");
}

bool cover_open() { return M4A1_panel_open_closed::M4A1_panel_opened; }

bool shown(GenericStage& g, const char* name) {
  auto* sr = g.obj(name).get<scene::SpriteRenderer>();
  return sr && sr->enabled();
}

TEST(M4A1, TheHandleCocksOnlyWhenLetGoOntoALoadedMagazine) {
  const ModelCase& w = carbine();
  GenericStage g({w.index, {}});
  Player p{g, w};
  // No magazine: a pull and a release leave it uncocked.
  std::size_t m = g.mark();
  p.cock();
  EXPECT_FALSE(M4A1_reload_script::M4A1_OnceReloaded);
  EXPECT_EQ(g.clips(m, "M4A1_reload_button_back", w.handle_object), 1);
  EXPECT_EQ(g.clips(m, "M4A1_reload_button_fwd", w.handle_object), 1) << "forward once: nothing chambered";
  // A magazine in: still uncocked while the handle is held back, cocked when it is let go.
  p.magazine();
  g.d.press("btn_gun_meny_2");
  g.d.wait(0.3);
  EXPECT_TRUE(M4A1_reload_script::M4A1_reloaded);
  EXPECT_FALSE(M4A1_reload_script::M4A1_OnceReloaded);
  m = g.mark();
  g.d.release();
  g.d.wait(0.2);
  EXPECT_TRUE(M4A1_reload_script::M4A1_OnceReloaded);
  EXPECT_FALSE(M4A1_reload_script::M4A1_reloaded);
  EXPECT_EQ(g.sounds(m, "m4a1_charge_fwd"), 2) << "let go, and the round chambered";
  EXPECT_EQ(g.label(), full(w));
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// Pulling the handle on a chambered round throws it out only through an open
// port; the bolt carrier is cycled with it.
TEST(M4A1, AChamberedRoundComesOutOnlyWithTheCoverOpen) {
  const ModelCase& w = carbine();
  GenericStage g({w.index, {}});
  Player p{g, w};
  p.magazine();
  p.cock();
  ASSERT_FALSE(cover_open());
  std::size_t m = g.mark();
  p.cock();
  g.d.wait(0.9);
  EXPECT_EQ(g.label(), full(w)) << "the closed cover keeps the round in";
  EXPECT_EQ(g.bursts(m, "Meci"), 0);
  EXPECT_EQ(g.sounds(m, "m4a1_round_drop"), 0);
  EXPECT_TRUE(M4A1_reload_script::M4A1_OnceReloaded);
  p.open_cover();
  ASSERT_TRUE(cover_open());
  m = g.mark();
  p.cock();
  g.d.wait(0.9);
  EXPECT_EQ(g.label(), std::to_string(w.capacity - 1) + "/" + std::to_string(w.capacity));
  EXPECT_EQ(g.bursts(m, "Meci"), 1);
  EXPECT_EQ(g.sounds(m, "m4a1_round_drop"), 1);
  EXPECT_EQ(g.clips(m, "M4A1_reload_panel_back", "M4A1_022_reload_part"), 1);
  EXPECT_EQ(g.clips(m, "M4A1_reload_panel_fwd", "M4A1_022_reload_part"), 1);
  EXPECT_TRUE(M4A1_reload_script::M4A1_OnceReloaded) << "and the next round is chambered";
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// The cover by touch and by the safety: fire opens it, safe closes it,
// whatever the player did by hand; each change shows its picture and snaps.
// A closed cover stops the carbine firing, with a dry click for it.
TEST(M4A1, TheSafetyAndATouchMoveTheCover) {
  const ModelCase& w = carbine();
  GenericStage g({w.index, {}});
  Player p{g, w};
  p.magazine();
  p.cock();
  struct Step {
    const char* what;  // "touch" the cover or "lever" (button 3)
    bool open, fire;
  } steps[] = {{"touch", true, false}, {"lever", true, true},  {"touch", false, true},
               {"lever", false, false}, {"touch", true, false}, {"lever", true, true},
               {"lever", false, false}, {"lever", true, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.what) + (s.open ? " open" : " closed") + (s.fire ? " fire" : " safe"));
    std::size_t m = g.mark();
    if (std::string(s.what) == "touch") {
      p.open_cover();
    } else {
      g.d.button(3);
      g.d.wait(0.2);
    }
    EXPECT_EQ(cover_open(), s.open);
    EXPECT_EQ(M4A1_lock::M4A1_fire, s.fire);
    EXPECT_EQ(shown(g, M4A1_panel_open_closed::kOpenName), s.open);
    EXPECT_EQ(shown(g, M4A1_panel_open_closed::kClosedName), !s.open);
    EXPECT_EQ(g.since(m, "sound", M4A1_panel_open_closed::kClosedName), (std::vector<std::string>{"m4a1_panel"}));
    m = g.mark();
    p.one_shot();
    EXPECT_EQ(g.shots(m), s.fire && s.open ? 1 : 0);
    EXPECT_EQ(g.sounds(m, "m4a1_dry"), (s.fire ? 0 : 1) + (s.open ? 0 : 1)) << "a click for each reason";
  }
  EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

}  // namespace
}  // namespace gb::models_test
