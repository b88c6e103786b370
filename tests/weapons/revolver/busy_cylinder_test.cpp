// busy_cylinder_test.cpp: every revolver template (weapon 26 and the extra
// models, one per latch variant) played by a player who closes the cylinder
// too soon: by the latch (button 3) or by a tap on the swung-out cylinder,
// while a round or a moon clip is still going in, or while the ejector is
// still pushing. The cylinder stays out until that is done, so no round is
// seated in, and no case thrown out of, a closed cylinder; the next close
// works.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../generic/generic_stage.h"
#include "scene/resources.h"
#include "stage/main_init.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/lockSC.h"

namespace gb::generic_test {
namespace {

struct Revolver {
  const char* tpl;
  int chambers;
};

// The stage showing the template in weapon 26's place.
struct RevolverStage : GenericStage {
  explicit RevolverStage(const Revolver& r) : GenericStage({26, {}, -1, 1}) {
    if (std::string(r.tpl) == "Rhino_200DS") return;
    main_init& stage = *w().find_any("_init")->get<main_init>();
    stage.oruzja[26] = w().resources().load_template(std::string("Weapons/") + r.tpl);
    stage.btn_menu_back();
    d.frames(1);
    show_stage();
    d.wait(0.6);
  }
  std::string count(int n, int of) { return std::to_string(n) + "/" + std::to_string(of); }
};

class BusyCylinder : public ::testing::TestWithParam<Revolver> {};

TEST_P(BusyCylinder, StaysOutUntilTheLoadingOrTheEjectorIsDone) {
  const Revolver& r = GetParam();
  RevolverStage s(r);
  const std::function<void()> closes[] = {[&] { s.d.button(3); }, [&] { s.d.tap("cylinder"); }};
  for (const auto& close : closes) {
    s.d.button(3);
    s.d.wait(0.5);
    ASSERT_TRUE(lockSC::locktrig);

    // A round by button 5, closed 0.1 s later (before it covers the
    // cylinder): still out, the round goes in.
    s.d.button(5);
    s.d.wait(0.1);
    close();
    s.d.frames(1);
    EXPECT_TRUE(lockSC::locktrig) << "closed while the round goes in";
    s.d.wait(1.4);
    EXPECT_EQ(s.label(), s.count(1, r.chambers));

    // The ejector pushed, closed 10 frames later: still out, the round drops.
    s.d.button(2);
    s.d.frames(10);
    close();
    s.d.frames(1);
    EXPECT_TRUE(lockSC::locktrig) << "closed while the ejector pushes";
    s.d.wait(1.7);
    EXPECT_EQ(s.label(), s.count(0, r.chambers));

    // A moon clip by button 6, closed 0.1 s later: still out, the clip goes in.
    s.d.button(6);
    s.d.wait(0.1);
    close();
    s.d.frames(1);
    EXPECT_TRUE(lockSC::locktrig) << "closed while the moon clip goes in";
    s.d.wait(1.7);
    EXPECT_EQ(s.label(), s.count(r.chambers, r.chambers));

    // Done: the close works, and the rounds fire.
    close();
    s.d.wait(0.5);
    EXPECT_FALSE(lockSC::locktrig);
    const std::size_t m = s.mark();
    for (int i = 0; i < r.chambers; ++i) s.d.button(1), s.d.wait(0.6);
    EXPECT_EQ(s.shots(m), r.chambers);
    EXPECT_EQ(s.label(), s.count(0, r.chambers));

    // Empty the fired cases for the next way of closing.
    s.d.button(3);
    s.d.wait(0.5);
    s.d.button(2);
    s.d.wait(1.7);
    s.d.button(3);
    s.d.wait(0.5);
  }
  EXPECT_TRUE(s.errors().empty()) << s.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Templates, BusyCylinder,
                         ::testing::Values(Revolver{"Rhino_200DS", 6}, Revolver{"Service_Six", 6},
                                           Revolver{"Pocket_Five", 5}, Revolver{"Stainless_44", 6}),
                         [](const auto& i) { return std::string(i.param.tpl); });

}  // namespace
}  // namespace gb::generic_test
