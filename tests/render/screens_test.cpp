// screens_test.cpp: the game's screens (loading, menu, carousel and its
// unlock and more-weapons pages, the menu's panels, the extra-models page,
// the gun stage's panels) reached as a player reaches them, at screen shapes
// from 4:3 to 21:9 and a phone's. On each, the layout's own rectangles are
// checked for overlap and cut-off (layout_check.h); the loading screen, the
// menu, the carousel (also at a locked weapon, its unlock box under the
// weapon's name), the two settings panels and the extra-models page are
// also drawn at 16:9, 20:9 and 4:3 and compared with reviewed reference
// images in tests/render/expected/screens/ (GB_UPDATE_REFERENCES=1 renews
// them; this run's frames go to <build>/test-output/render/screens/).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_options.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "render/layout_check.h"
#include "reference_image.h"
#include "render_fixture.h"

namespace render_test {
namespace {

struct Shape {
  const char* name;
  int w, h;
  bool reference;  // drawn and compared with a reference image
};
// The references are small (480 wide) to keep the repository lean; the
// layout is checked at the sizes players meet.
constexpr Shape kShapes[] = {
    {"16x9", 480, 270, true},   {"20x9", 480, 216, true},   {"4x3", 480, 360, true},
    {"1024x768", 1024, 768, false}, {"1920x1080", 1920, 1080, false}, {"2400x1080", 2400, 1080, false},
    {"2560x1080", 2560, 1080, false}, {"phone", 844, 390, false},      {"small-phone", 640, 360, false},
    {"portrait-phone", 390, 844, false},
};

struct Screen {
  const char* name;
  bool reference;
  std::function<void(platform::TestDriver&)> reach;
};

void menu(platform::TestDriver& d) {
  d.continue_loading();
  d.wait(1.0);
}
void carousel(platform::TestDriver& d) {
  menu(d);
  d.tap("btn_Play");
  d.wait(1.0);
}
void stage(platform::TestDriver& d) {
  d.continue_loading();
  d.pick(0);
  d.wait(1.0);
}

const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = {
      {"loading", true, [](platform::TestDriver& d) {
         d.start();
         d.wait(5.0);  // the bar full and Continue showing
       }},
      {"menu", true, menu},
      {"carousel", true, carousel},
      {"carousel_locked", true, [](platform::TestDriver& d) {
         carousel(d);
         d.tap("btn_prev");  // the more-weapons page
         d.wait(0.5);
         d.tap("btn_prev");  // the last position, locked
         d.wait(1.0);
       }},
      {"more_weapons", false, [](platform::TestDriver& d) {
         carousel(d);
         d.tap("btn_next");
         for (int i = 0; i < 26; ++i) {
           d.tap("btn_next");
           d.frames(2);
         }
         d.wait(1.0);
       }},
      {"unlock_offer", false, [](platform::TestDriver& d) {
         carousel(d);
         d.tap("btn_prev");
         d.wait(0.5);
         d.tap("btn_prev");
         d.wait(1.5);
         d.tap("freeOffersButton");
         d.wait(0.5);
       }},
      {"rate_prompt", false, [](platform::TestDriver& d) {
         d.set_pref_int("totalStarts", 5);
         carousel(d);
       }},
      {"menu_settings", true, [](platform::TestDriver& d) {
         menu(d);
         d.tap("btn_Settings");
         d.wait(0.5);
       }},
      {"info", false, [](platform::TestDriver& d) {
         menu(d);
         d.tap("btn_Info");
         d.wait(0.5);
       }},
      {"media", false, [](platform::TestDriver& d) {
         menu(d);
         d.tap("btn_Media");
         d.wait(0.5);
       }},
      {"exit", false, [](platform::TestDriver& d) {
         menu(d);
         d.tap("btn_Exit");
         d.wait(0.5);
       }},
      {"extra_models", true, [](platform::TestDriver& d) {
         carousel(d);
         d.tap("btn_Models");
         d.wait(1.0);
       }},
      {"stage", false, stage},
      {"stage_settings", true, [](platform::TestDriver& d) {
         stage(d);
         d.tap("btn_settings");
         d.wait(0.5);
       }},
      {"stage_media", false, [](platform::TestDriver& d) {
         stage(d);
         d.tap("btn_media");
         d.wait(0.5);
       }},
  };
  return all;
}

TEST(Screens, LayOutWithoutOverlapOrCutOffAndMatchTheirReferences) {
  const GlContext& gl = gl_context();
  ASSERT_TRUE(gl.context) << gl.error;
  SDL_GL_MakeCurrent(gl.window, gl.context);
  for (const Screen& s : screens())
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(s.name) + " at " + shape.name);
      platform::HeadlessApp app(game_options(shape.w, shape.h));
      platform::TestDriver d(app);
      try {
        s.reach(d);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "could not reach the screen: " << e.what();
        continue;
      }
      render::Renderer renderer;
      ASSERT_TRUE(renderer.init(app.world().resources()));
      for (const std::string& p : render::layout_problems(app.world(), renderer.font())) ADD_FAILURE() << p;
      if (shape.reference) {
        renderer.draw(app.world(), shape.w, shape.h);
        const scene::Image frame = render::read_pixels(shape.w, shape.h);
        const std::string name = std::string(s.name) + "_" + shape.name;
        if (s.reference)
          EXPECT_EQ(compare_with_reference(frame, "screens", name), "");
        else
          write_png(frame, "screens_" + name);  // for a look
      }
    }
}

}  // namespace
}  // namespace render_test
