// demo_scene_test.cpp: the demo scene from the resources folder (atlas
// sprites, particles, UI text and a translucent button) drawn at the
// reference size; the frame is kept as test-output/render/demo.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "game/game_scripts.h"
#include "render_fixture.h"
#include "scene/camera.h"
#include "scene/particle_emitter.h"
#include "scene/sprite_renderer.h"
#include "scene/scene_manager.h"

namespace render_test {
namespace {

TEST(DemoScene, DrawsItsSpritesAndText) {
  const GlContext& gl = gl_context();
  ASSERT_TRUE(gl.context) << gl.error;
  SDL_GL_MakeCurrent(gl.window, gl.context);
  scene::log().set_echo(false);
  scene::Resources resources(std::string(GB_BUILD_DIR) + "/resources", gb::game_scripts());
  scene::World world(scene::Services{&gb::game_scripts(), &resources});
  world.set_screen(2 * kW, 2 * kH);  // 640 x 360: a third of the reference 1920 x 1080
  ASSERT_TRUE(world.scenes().load("demo"));
  world.frame(1 / 60.0f);
  if (auto* flash = world.find("Flash")) flash->get<scene::ParticleEmitter>()->emit(1);
  if (auto* smoke = world.find("Muzzle")) smoke->get<scene::ParticleEmitter>()->emit(6);
  world.frame(1 / 60.0f);

  render::Renderer r;
  ASSERT_TRUE(r.init(resources));
  r.draw(world, 2 * kW, 2 * kH);
  scene::Image frame = render::read_pixels(2 * kW, 2 * kH);
  write_png(frame, "demo");
  EXPECT_TRUE(scene::log().errors().empty()) << scene::log().errors().front().text;

  // Background (0.08, 0.09, 0.1) in the corners.
  const Rgba bg{20, 23, 26, 255};
  EXPECT_EQ(pixel(frame, 2, 2), bg);
  EXPECT_EQ(pixel(frame, 2 * kW - 3, 2), bg);
  // The pistol's grip, right of and below the centre; the slide above it.
  EXPECT_NE(pixel(frame, 400, 210), bg);
  EXPECT_NE(pixel(frame, 320, 125), bg);
  EXPECT_GE(r.stats().sprites, 4);
  EXPECT_GE(r.stats().particles, 7);
  EXPECT_EQ(r.stats().graphics, 3) << "the title, the button and its label";
  // Batched by texture: a new draw call only where the next quad in draw
  // order sits on another atlas page (sprites far to near, then particles),
  // then the UI: the button, then text. How the pages are used depends on how
  // the growing atlas is packed, so the runs are counted from the pages.
  const scene::Mat4 view = world.main_camera()->view();
  std::vector<std::tuple<int, float, long, int>> drawn;  // sorting order, depth, order, page
  for (scene::SpriteRenderer* s : world.sprite_renderers().items())
    if (s->enabled() && s->sprite)
      drawn.emplace_back(s->sorting_order, -view.transform_point(s->object().position()).z, s->order, s->sprite->page);
  std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) < std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
  });
  std::vector<int> pages;
  for (const auto& d : drawn) pages.push_back(std::get<3>(d));
  std::vector<std::pair<float, int>> emitters;  // depth, page; far first, then in list order
  for (scene::ParticleEmitter* p : world.particle_emitters().items())
    if (p->sprite && p->alive_count() > 0)
      emitters.emplace_back(-view.transform_point(p->object().position()).z, p->sprite->page);
  std::stable_sort(emitters.begin(), emitters.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& e : emitters) pages.push_back(e.second);
  int runs = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) runs += (i == 0 || pages[i] != pages[i - 1]) ? 1 : 0;
  EXPECT_LE(r.stats().draw_calls, runs + 3) << "runs of one atlas page in draw order: " << runs << " over " << pages.size() << " sprites and emitters";
  // The title's text near the top centre: some white-ish pixels.
  int bright = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 2 * kW / 2 - 100; x < 2 * kW / 2 + 100; ++x)
      if (pixel(frame, x, y)[0] > 200) ++bright;
  EXPECT_GT(bright, 50);
  r.shutdown();
}

}  // namespace
}  // namespace render_test
