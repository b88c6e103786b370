// weapon_shots_test.cpp: every built weapon of the weapon manifest
// (tools/weapon_art/weapons.json) drawn by the real renderer on the real gun
// stage, picked in the carousel (an extra model on the extra-models page) as
// a player picks it: once at rest, once a
// few frames into its first shot (the row's "smoke" steps: load, charge,
// fire), and at 16:9 once more a moment after it (cases in the air, smoke
// drifting). Each frame is compared with its reviewed reference image in
// tests/render/expected/weapons/; the frames of this run are written to
// <build>/test-output/render/weapons/ beside them.
//
// A new or changed weapon: look at the frames, then run the test with
// GB_UPDATE_REFERENCES=1 to make them the references, and review the diff.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_options.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "render/layout_check.h"
#include "reference_image.h"
#include "render_fixture.h"
#include "weapon_rows.h"

namespace render_test {
namespace {

// The stage at 16:9 (a quarter of the reference screen), 20:9 and 4:3; the
// 16:9 frames keep the plain names, the others are smaller (they show the
// fit, not the detail) to keep the repository lean.
struct Aspect {
  const char* suffix;
  int w, h;
};
constexpr Aspect kAspects[] = {{"", 480, 270}, {"_20x9", 400, 180}, {"_4x3", 320, 240}};
// The mid-shot frame is taken this many frames after the shot is heard
// (within kMaxShotFrames of the press: a revolver's double action or a
// machine gun's longer press takes a few frames).
constexpr int kShotFrames = 1, kMaxShotFrames = 60;
// At 16:9, one more frame this long after the press is let go: the case in
// its arc out of the port, the smoke slowed and drifting ("_after").
constexpr double kAfterSeconds = 0.3;

// The last step that fires (a press of action button 1).
std::size_t fire_step(const Row& r) {
  for (std::size_t i = r.smoke.size(); i-- > 0;)
    if (r.smoke[i].rfind("button 1", 0) == 0 || r.smoke[i].rfind("hold-button 1", 0) == 0) return i;
  return r.smoke.size();
}

scene::Image draw(render::Renderer& renderer, scene::World& w) {
  renderer.draw(w, w.screen_width(), w.screen_height());
  return render::read_pixels(w.screen_width(), w.screen_height());
}

std::string compare(const scene::Image& got, const std::string& name) {
  return compare_with_reference(got, "weapons", name);
}

TEST(WeaponShots, EveryBuiltWeaponAtRestAndMidShot) {
  const GlContext& gl = gl_context();
  ASSERT_TRUE(gl.context) << gl.error;
  SDL_GL_MakeCurrent(gl.window, gl.context);
  const std::vector<Row> rows = built_rows();
  ASSERT_FALSE(rows.empty()) << "no built weapon in the manifest";
  for (const Aspect& aspect : kAspects)
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label() + " at " + std::to_string(aspect.w) + "x" + std::to_string(aspect.h));
    platform::HeadlessApp app(game_options(aspect.w, aspect.h));
    platform::TestDriver d(app);
    pick(d, r);
    d.wait(0.6);
    render::Renderer renderer;
    ASSERT_TRUE(renderer.init(app.world().resources()));
    EXPECT_EQ(compare(draw(renderer, app.world()), r.template_name + "_rest" + aspect.suffix), "");
    for (const std::string& p : render::layout_problems(app.world(), renderer.font())) ADD_FAILURE() << p;

    const std::size_t fire = fire_step(r);
    ASSERT_LT(fire, r.smoke.size()) << "its smoke steps never press the fire button";
    for (std::size_t i = 0; i < fire; ++i) d.run(r.smoke[i]);
    const std::size_t mark = d.events().size();
    auto heard = [&] {
      for (std::size_t i = mark; i < d.events().size(); ++i)
        if (const std::string* clip = d.events()[i].get("clip"); clip && d.events()[i].kind == "sound" && clip->rfind(r.shot, 0) == 0)
          return true;
      return false;
    };
    d.press("btn_gun_meny_1");
    int waited = 0;
    while (!heard() && waited++ < kMaxShotFrames) d.frames(1);
    EXPECT_TRUE(heard()) << "no " << r.shot << " sound after the fire press";
    d.frames(kShotFrames);
    EXPECT_EQ(compare(draw(renderer, app.world()), r.template_name + "_shot" + aspect.suffix), "");
    d.release();
    if (*aspect.suffix == '\0') {
      d.wait(kAfterSeconds);
      EXPECT_EQ(compare(draw(renderer, app.world()), r.template_name + "_after"), "");
    }
    for (const scene::LogEntry& e : app.log_entries())
      EXPECT_NE(e.level, scene::LogLevel::error) << e.text;
  }
}

}  // namespace
}  // namespace render_test
