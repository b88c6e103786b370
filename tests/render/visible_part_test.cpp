// visible_part_test.cpp: atlas sprites and particles are drawn as quads cut
// down to their visible part, and show what the whole quad showed (to within
// the rounding of the texture coordinates across the smaller quad).
#include <gtest/gtest.h>

#include "render_fixture.h"
#include "scene/particle_emitter.h"
#include "scene/sprite_renderer.h"

namespace render_test {
namespace {

constexpr int kSide = 16;

// A 16 x 16 picture, transparent but for a soft patch (alpha rising to the
// right) over columns 5 to 8 and rows 3 to 9.
scene::Image blob() {
  scene::Image img;
  img.width = img.height = kSide;
  img.rgba.assign(kSide * kSide * 4, 0);
  for (int y = 3; y <= 9; ++y)
    for (int x = 5; x <= 8; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
      p[0] = 250;
      p[1] = static_cast<std::uint8_t>(40 * y);
      p[2] = 30;
      p[3] = static_cast<std::uint8_t>(60 + 45 * (x - 5));
    }
  return img;
}

TEST(VisiblePart, AtlasSpritesAndParticlesDrawTheirVisiblePartWithTheSamePixels) {
  const GlContext& gl = gl_context();
  ASSERT_TRUE(gl.context) << gl.error;
  SDL_GL_MakeCurrent(gl.window, gl.context);
  // One 32 x 16 page: "blob" on the left, "nothing" (all transparent) on the right.
  const scene::Image picture = blob();
  scene::Image page;
  page.width = 2 * kSide;
  page.height = kSide;
  page.rgba.assign(static_cast<std::size_t>(page.width) * page.height * 4, 0);
  for (int y = 0; y < kSide; ++y)
    std::copy_n(&picture.rgba[static_cast<std::size_t>(y) * kSide * 4], kSide * 4,
                &page.rgba[static_cast<std::size_t>(y) * page.width * 4]);
  AtlasFolderWorld folder("render-visible", page, R"(
      {"name": "blob", "page": 0, "x": 0, "y": 0, "w": 16, "h": 16, "pivot": [0.3, 0.6], "pixels_per_unit": 2},
      {"name": "nothing", "page": 0, "x": 16, "y": 0, "w": 16, "h": 16, "pivot": [0.5, 0.5], "pixels_per_unit": 2})");
  scene::Resources& resources = folder.resources;
  scene::World& world = folder.world;
  // The sprite turned and flipped, and a few particles of it, turned and grown.
  scene::GameObject& s = world.create("sprite");
  s.set_local_position({-3, 0, 0});
  s.set_local_euler({0, 0, 25});
  auto& sr = s.add<scene::SpriteRenderer>();
  sr.sprite = resources.sprite("blob");
  sr.flip_x = true;
  scene::GameObject& e = world.create("puffs");
  e.set_local_position({3, 0, 0});
  auto& pe = e.add<scene::ParticleEmitter>();
  pe.sprite = resources.sprite("blob");
  pe.start_speed = 0.5f;
  pe.start_size = 3;
  pe.size_over_life = 2;
  pe.spin_range = 90;
  pe.fade_out = 0;
  pe.emit(4);
  pe.advance(0.3f);
  scene::GameObject& n = world.create("nothing");
  n.add<scene::SpriteRenderer>().sprite = resources.sprite("nothing");

  render::Renderer r;
  ASSERT_TRUE(r.init(resources));  // no font here: logged, text is not drawn
  r.draw(world, kW, kH);
  const scene::Image trimmed = render::read_pixels(kW, kH);
  write_png(trimmed, "visible part");
  EXPECT_EQ(r.stats().triangles, 2 + 4 * 2) << "nothing of \"nothing\" is drawn";

  // The visible part in page pixels: whole squares of 4 pixels around the
  // patch, and one pixel more for the filter; nothing of the empty sprite.
  const render::TextureCache::Rect v = r.textures().visible_rect(*resources.sprite("blob"));
  EXPECT_EQ(v.x0, 3);
  EXPECT_EQ(v.x1, 13);
  EXPECT_EQ(v.y0, 0);
  EXPECT_EQ(v.y1, 13);
  const render::TextureCache::Rect none = r.textures().visible_rect(*resources.sprite("nothing"));
  EXPECT_EQ(none.x0, none.x1);
  // A sprite whose rectangle moves (or a new one made where a freed one
  // was) is looked at again, not given what was found for the old one.
  auto moving = std::make_shared<scene::Sprite>(*resources.sprite("blob"));
  EXPECT_EQ(r.textures().visible_rect(*moving).x1, 13);
  moving->x = kSide;
  const render::TextureCache::Rect moved = r.textures().visible_rect(*moving);
  EXPECT_EQ(moved.x0, moved.x1) << "now over the empty half";

  // The same picture as a run-time texture is drawn whole: the same frame.
  auto whole = std::make_shared<scene::Sprite>(*scene::Resources::make_sprite(
      std::make_shared<scene::Image>(picture), "blob whole", 2));
  whole->pivot = resources.sprite("blob")->pivot;
  sr.sprite = whole;
  pe.sprite = whole;
  n.set_active(false);
  r.draw(world, kW, kH);
  const scene::Image full = render::read_pixels(kW, kH);
  write_png(full, "visible part drawn whole");
  int worst = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) worst = std::max(worst, distance(pixel(trimmed, x, y), pixel(full, x, y)));
  EXPECT_LE(worst, 1) << "blend rounding at most";
  r.shutdown();
}

}  // namespace
}  // namespace render_test
