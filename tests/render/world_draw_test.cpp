// world_draw_test.cpp: world sprites and particles under the orthographic
// camera: placement (pivot, flip, rotation), draw order, the mirrored view,
// run-time textures, batching and high-DPI framebuffers, checked on exact pixels.
#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render_fixture.h"
#include "scene/particle_emitter.h"
#include "scene/sprite_renderer.h"

namespace render_test {
namespace {

using scene::Vec2;
using scene::Vec3;

class WorldDraw : public RenderTest {
 protected:
  // A red 4x4 picture at 4 pixels per unit: one world unit square.
  scene::SpriteRenderer& add_sprite(const std::string& name, Vec3 pos, const Rgba& colour = kRed, int w = 4,
                                    int h = 4) {
    scene::GameObject& o = world.create(name);
    o.set_local_position(pos);
    auto& sr = o.add<scene::SpriteRenderer>();
    sr.sprite = scene::Resources::make_sprite(solid(w, h, colour), name, 4);
    return sr;
  }
};

struct Probe {
  float x, y;     // world point
  bool covered;   // the sprite's colour there, else the background
};

struct PlacementCase {
  const char* name;
  Vec2 pivot;
  bool flip_x;
  float rotation;  // degrees about z
  int w, h;        // picture size at 4 px per unit
  std::vector<Probe> probes;
};

// The sprite's object sits at (2, 1) in every case.
const PlacementCase kPlacement[] = {
    {"centred", {0.5f, 0.5f}, false, 0, 4, 4,
     {{2, 1, true}, {2.4f, 1.4f, true}, {1.4f, 1, false}, {2.6f, 1, false}, {2, 0.4f, false}, {2, 1.6f, false}}},
    {"pivot bottom left", {0, 0}, false, 0, 4, 4, {{2.5f, 1.5f, true}, {2.9f, 1.9f, true}, {1.9f, 1.5f, false}, {2.5f, 0.9f, false}}},
    {"flip mirrors about the pivot", {0, 0.5f}, true, 0, 4, 4, {{1.5f, 1, true}, {2.5f, 1, false}}},
    {"rotated a quarter turn", {0.5f, 0.5f}, false, 90, 8, 4, {{2, 1.8f, true}, {2, 0.2f, true}, {2.8f, 1, false}, {1.2f, 1, false}}},
    {"wide picture", {0.5f, 0.5f}, false, 0, 8, 4, {{2.8f, 1, true}, {1.2f, 1, true}, {2, 1.6f, false}}},
};

TEST_F(WorldDraw, SpritePlacement) {
  add_main_camera();
  for (const PlacementCase& c : kPlacement) {
    SCOPED_TRACE(c.name);
    auto& sr = add_sprite(c.name, {2, 1, 0}, kRed, c.w, c.h);
    auto s = std::make_shared<scene::Sprite>(*sr.sprite);
    s->pivot = c.pivot;
    sr.sprite = s;
    sr.flip_x = c.flip_x;
    sr.object().set_local_euler({0, 0, c.rotation});
    scene::Image img = draw();
    write_png(img, std::string("placement ") + c.name);
    for (const Probe& p : c.probes) {
      Px px = at_world(p.x, p.y);
      EXPECT_EQ(pixel(img, px.x, px.y), p.covered ? kRed : kBackground) << "at world (" << p.x << ", " << p.y << ")";
    }
    EXPECT_EQ(pixel(img, 5, 5), kBackground);
    sr.object().set_active(false);
  }
}

struct OrientationCase {
  const char* name;
  bool flip_x, flip_y, mirrored;
  Rgba top_left, top_right, bottom_left, bottom_right;  // as seen on the screen
};

// The picture: red top left, green top right, blue bottom left, white bottom right.
const OrientationCase kOrientation[] = {
    {"as drawn", false, false, false, kRed, kGreen, kBlue, kWhite},
    {"flip x", true, false, false, kGreen, kRed, kWhite, kBlue},
    {"flip y", false, true, false, kBlue, kWhite, kRed, kGreen},
    {"flip both", true, true, false, kWhite, kBlue, kGreen, kRed},
    {"mirrored view", false, false, true, kGreen, kRed, kWhite, kBlue},
    {"flip x in the mirrored view", true, false, true, kRed, kGreen, kBlue, kWhite},
};

TEST_F(WorldDraw, PictureOrientation) {
  scene::Camera& cam = add_main_camera();
  const scene::Mat4 plain = cam.projection();
  auto& sr = add_sprite("quarters", {0, 0, 0});
  sr.sprite = scene::Resources::make_sprite(quarters(kRed, kGreen, kBlue, kWhite), "quarters", 2);  // 2 units square
  for (const OrientationCase& c : kOrientation) {
    SCOPED_TRACE(c.name);
    sr.flip_x = c.flip_x;
    sr.flip_y = c.flip_y;
    cam.set_projection(c.mirrored ? scene::Mat4::scaling({-1, 1, 1}) * plain : plain);
    cam.invert_culling = c.mirrored;
    scene::Image img = draw();
    write_png(img, std::string("orientation ") + c.name);
    const Px tl = at_world(-0.5f, 0.5f), tr = at_world(0.5f, 0.5f), bl = at_world(-0.5f, -0.5f), br = at_world(0.5f, -0.5f);
    EXPECT_EQ(pixel(img, tl.x, tl.y), c.top_left) << "top left";
    EXPECT_EQ(pixel(img, tr.x, tr.y), c.top_right) << "top right";
    EXPECT_EQ(pixel(img, bl.x, bl.y), c.bottom_left) << "bottom left";
    EXPECT_EQ(pixel(img, br.x, br.y), c.bottom_right) << "bottom right";
  }
}

TEST(AtlasSprites, SampleTheirRectangleOfThePageInOneDrawCall) {
  const GlContext& gl = gl_context();
  ASSERT_TRUE(gl.context) << gl.error;
  SDL_GL_MakeCurrent(gl.window, gl.context);
  // A resources folder with one 16 x 8 page: "pair" (the left 8 x 8, red
  // over blue) and "green" (the right 8 x 8).
  scene::Image page;
  page.width = 16;
  page.height = 8;
  page.rgba.resize(16 * 8 * 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      const Rgba& c = x >= 8 ? kGreen : (y < 4 ? kRed : kBlue);
      for (int k = 0; k < 4; ++k) page.rgba[(static_cast<std::size_t>(y) * 16 + x) * 4 + k] = static_cast<std::uint8_t>(c[k]);
    }
  AtlasFolderWorld folder("render-atlas", page, R"(
      {"name": "pair", "page": 0, "x": 0, "y": 0, "w": 8, "h": 8, "pivot": [0.5, 0.5], "pixels_per_unit": 4},
      {"name": "green", "page": 0, "x": 8, "y": 0, "w": 8, "h": 8, "pivot": [0, 0], "pixels_per_unit": 4})");
  scene::Resources& resources = folder.resources;
  scene::World& world = folder.world;
  scene::GameObject& pair = world.create("pair");
  pair.add<scene::SpriteRenderer>().sprite = resources.sprite("pair");
  scene::GameObject& g = world.create("green");
  g.set_local_position({3, 0, 0});
  g.add<scene::SpriteRenderer>().sprite = resources.sprite("green");

  render::Renderer r;
  ASSERT_TRUE(r.init(resources));  // no font here: logged, text is not drawn
  r.draw(world, kW, kH);
  scene::Image img = render::read_pixels(kW, kH);
  write_png(img, "atlas");
  const Px red = at_world(0, 0.5f), blue = at_world(0, -0.5f), green = at_world(4, 1), outside = at_world(1.5f, 0);
  EXPECT_EQ(pixel(img, red.x, red.y), kRed);
  EXPECT_EQ(pixel(img, blue.x, blue.y), kBlue);
  EXPECT_EQ(pixel(img, green.x, green.y), kGreen);
  EXPECT_EQ(pixel(img, outside.x, outside.y), kBackground);
  EXPECT_EQ(r.stats().draw_calls, 1) << "two sprites of one page";
  EXPECT_EQ(r.textures().uploads(), 1);

  // A page none of whose sprites is drawn for a while is freed; the next
  // sprite of it drawn reads and uploads it again, and draws the same.
  pair.set_active(false);
  g.set_active(false);
  for (long i = 0; i <= render::TextureCache::kIdlePageFrames; ++i) r.draw(world, kW, kH);
  EXPECT_EQ(r.textures().page_textures(), 0u);
  pair.set_active(true);
  g.set_active(true);
  r.draw(world, kW, kH);
  EXPECT_EQ(r.textures().page_textures(), 1u);
  EXPECT_EQ(r.textures().uploads(), 2);
  const scene::Image again = render::read_pixels(kW, kH);
  EXPECT_EQ(again.rgba, img.rgba);
  r.shutdown();
}

TEST(AtlasSprites, PagesOverTheBudgetGoOldestFirstButNeverThoseInUse) {
  const GlContext& gl = gl_context();
  ASSERT_TRUE(gl.context) << gl.error;
  SDL_GL_MakeCurrent(gl.window, gl.context);
  scene::log().set_echo(false);
  // Four 8 x 8 pages (256 bytes each for the driver), a sprite on each, and
  // a budget of two pages: a carousel stepping through them.
  const auto root = std::filesystem::path(GB_BUILD_DIR) / "test-output" / "render-budget";
  std::filesystem::create_directories(root / "sprites");
  std::string index = R"({"pages": [)", sprites;
  for (int p = 0; p < 4; ++p) {
    scene::Image page;
    page.width = page.height = 8;
    page.rgba.assign(8 * 8 * 4, static_cast<std::uint8_t>(60 * p + 30));
    std::ofstream(root / "sprites" / ("atlas_" + std::to_string(p) + ".png"), std::ios::binary) << scene::encode_png(page);
    index += (p ? ", \"atlas_" : "\"atlas_") + std::to_string(p) + ".png\"";
    sprites += std::string(p ? ", " : "") + R"({"name": "s)" + std::to_string(p) + R"(", "page": )" + std::to_string(p) +
               R"(, "x": 0, "y": 0, "w": 8, "h": 8, "pivot": [0.5, 0.5], "pixels_per_unit": 4})";
  }
  std::ofstream(root / "sprites" / "sprites.json") << index + R"(], "sprites": [)" + sprites + "]}";
  scene::ScriptRegistry registry;
  scene::Resources resources(root.string(), registry);
  scene::World world(scene::Services{&registry, &resources});
  world.set_screen(kW, kH);
  world.create("Main Camera").add<scene::Camera>();
  std::vector<scene::GameObject*> shown;
  for (int p = 0; p < 4; ++p) {
    scene::GameObject& o = world.create("s" + std::to_string(p));
    o.add<scene::SpriteRenderer>().sprite = resources.sprite("s" + std::to_string(p));
    o.set_active(false);
    shown.push_back(&o);
  }
  render::Renderer r;
  ASSERT_TRUE(r.init(resources));
  r.textures().set_page_budget(2 * 8 * 8 * 4);
  auto show_only = [&](std::vector<int> pages) {
    for (int p = 0; p < 4; ++p) shown[size_t(p)]->set_active(std::find(pages.begin(), pages.end(), p) != pages.end());
    r.draw(world, kW, kH);
  };
  for (int p = 0; p < 4; ++p) {
    show_only({p});
    EXPECT_LE(r.textures().page_textures(), 2u) << "after page " << p;
  }
  EXPECT_EQ(r.textures().uploads(), 4);
  show_only({3, 2});  // both still held: nothing read again
  EXPECT_EQ(r.textures().uploads(), 4);
  show_only({0, 1, 2});  // a frame that needs more than the budget keeps all it drew
  EXPECT_EQ(r.textures().page_textures(), 3u);
  const scene::Image all = render::read_pixels(kW, kH);
  show_only({0, 1, 2});
  EXPECT_EQ(r.textures().uploads(), 6) << "pages 0 and 1 read again, none since";
  EXPECT_EQ(render::read_pixels(kW, kH).rgba, all.rgba);
  show_only({3});
  EXPECT_LE(r.textures().page_textures(), 2u);
  r.shutdown();
}

TEST_F(WorldDraw, MirroredProjectionPutsTheSpriteOnTheOtherSide) {
  scene::Camera& cam = add_main_camera();
  add_sprite("s", {2, 1, 0});
  scene::Image plain = draw();
  cam.set_projection(scene::Mat4::scaling({-1, 1, 1}) * cam.projection());
  cam.invert_culling = true;
  scene::Image mirrored = draw();
  write_png(mirrored, "mirrored");
  Px right = at_world(2, 1), left = at_world(-2, 1);
  EXPECT_EQ(pixel(plain, right.x, right.y), kRed);
  EXPECT_EQ(pixel(plain, left.x, left.y), kBackground);
  EXPECT_EQ(pixel(mirrored, right.x, right.y), kBackground);
  EXPECT_EQ(pixel(mirrored, left.x, left.y), kRed);
}

struct OrderCase {
  const char* name;
  int order_a, order_b;  // sorting orders; A (red) is made before B (blue)
  float z_a, z_b;
  Rgba on_top;
};

const OrderCase kOrder[] = {
    {"higher sorting order on top though made first", 1, 0, 0, 0, kRed},
    {"nearer (smaller z) on top at equal order", 0, 0, -1, 0, kRed},
    {"farther drawn first though made later", 0, 0, 0, 1, kRed},
    {"later creation on top at equal order and z", 0, 0, 0, 0, kBlue},
    {"sorting order before z", 0, 1, -5, 5, kBlue},
};

TEST_F(WorldDraw, DrawOrder) {
  add_main_camera();
  for (const OrderCase& c : kOrder) {
    SCOPED_TRACE(c.name);
    auto& a = add_sprite("A", {0, 0, c.z_a}, kRed);
    auto& b = add_sprite("B", {0, 0, c.z_b}, kBlue);
    a.sorting_order = c.order_a;
    b.sorting_order = c.order_b;
    scene::Image img = draw();
    Px px = at_world(0, 0);
    EXPECT_EQ(pixel(img, px.x, px.y), c.on_top);
    a.object().set_active(false);
    b.object().set_active(false);
  }
}

TEST_F(WorldDraw, ColourTintsAndAlphaBlends) {
  add_main_camera();
  auto& sr = add_sprite("white", {0, 0, 0}, kWhite);
  sr.color = {1, 0, 0, 0.5f};  // 0.5 -> 128 in the vertex colour
  scene::Image img = draw();
  Px px = at_world(0, 0);
  // Tolerance 1: the GPU's blend may round the last bit either way.
  EXPECT_LE(distance(pixel(img, px.x, px.y), blend(kRed, 128, kBackground)), 1) << str(pixel(img, px.x, px.y));
  sr.set_enabled(false);
  img = draw();
  EXPECT_EQ(pixel(img, px.x, px.y), kBackground) << "a disabled sprite renderer is not drawn";
}

TEST_F(WorldDraw, CamerasDrawInDepthOrderAndOnlyTheMainOneClears) {
  add_main_camera();
  // A second camera 6 units to the right: it shows the blue sprite at (6, 0)
  // where the main camera shows the red one at (0, 0), the screen centre.
  scene::GameObject& o = world.create("Side Camera");
  o.set_local_position({6, 0, -10});
  auto& side = o.add<scene::Camera>();
  side.background = {1, 1, 0, 1};  // not used: only the main camera clears
  add_sprite("red", {0, 0, 0}, kRed);
  add_sprite("blue", {6, 0, 0}, kBlue);
  Px centre = at_world(0, 0);
  side.depth = 1;
  scene::Image img = draw();
  EXPECT_EQ(pixel(img, centre.x, centre.y), kBlue) << "the deeper camera draws later";
  EXPECT_EQ(pixel(img, 5, 5), kBackground);
  side.depth = -1;
  img = draw();
  EXPECT_EQ(pixel(img, centre.x, centre.y), kRed);
}

TEST_F(WorldDraw, RunTimeTextureUploadsOnceAndAgainWhenItsVersionChanges) {
  add_main_camera();
  auto picture = solid(4, 4, kRed);
  auto sprite = std::make_shared<scene::Sprite>(*scene::Resources::make_sprite(picture, "banner", 4));
  auto& sr = add_sprite("banner", {0, 0, 0});
  sr.sprite = sprite;
  Px px = at_world(0, 0);

  EXPECT_EQ(pixel(draw(), px.x, px.y), kRed);
  const long first = renderer.textures().uploads();
  draw();
  EXPECT_EQ(renderer.textures().uploads(), first) << "an unchanged picture is not uploaded every frame";

  *picture = *solid(4, 4, kGreen);
  sprite->texture_version += 1;
  EXPECT_EQ(pixel(draw(), px.x, px.y), kGreen);
  EXPECT_EQ(renderer.textures().uploads(), first + 1);

  // A new picture of another size replaces the old one.
  sprite->texture = solid(8, 8, kBlue);
  sprite->w = sprite->h = 8;
  sprite->pixels_per_unit = 8;
  EXPECT_EQ(pixel(draw(), px.x, px.y), kBlue);
}

TEST_F(WorldDraw, UnusedRunTimeTexturesAreFreed) {
  add_main_camera();
  auto& sr = add_sprite("banner", {0, 0, 0});
  draw();
  EXPECT_EQ(renderer.textures().runtime_textures(), 1u);
  sr.sprite.reset();  // the picture's last owner
  draw();
  EXPECT_EQ(renderer.textures().runtime_textures(), 0u);
}

TEST_F(WorldDraw, ParticlesAreQuadsOfTheEmittersSpriteFadingWithAge) {
  add_main_camera();
  scene::GameObject& o = world.create("Smoke");
  o.set_local_position({-2, 0, 0});
  auto& pe = o.add<scene::ParticleEmitter>();
  pe.sprite = scene::Resources::make_sprite(solid(4, 4, kWhite), "puff", 4);
  pe.color = {1, 0, 0, 1};
  pe.start_speed = 0;
  pe.start_size = 1;
  pe.start_lifetime = 1;
  pe.fade_out = 1;
  pe.emit(1);
  Px px = at_world(-2, 0);
  scene::Image img = draw();
  EXPECT_EQ(pixel(img, px.x, px.y), kRed);
  Px beyond = at_world(-2 + 1.2f, 0);
  EXPECT_EQ(pixel(img, beyond.x, beyond.y), kBackground) << "a particle of size 1 (at most 1.15)";
  EXPECT_EQ(renderer.stats().particles, 1);

  pe.advance(0.5f);
  const scene::Particle* p = nullptr;
  for (const auto& q : pe.particles())
    if (q.alive) p = &q;
  ASSERT_TRUE(p);
  const int alpha = static_cast<int>((1 - p->age / p->lifetime) * 255 + 0.5f);
  img = draw();
  // Tolerance 1: blend rounding.
  EXPECT_LE(distance(pixel(img, px.x, px.y), blend(kRed, alpha, kBackground)), 1) << str(pixel(img, px.x, px.y));

  pe.advance(1.0f);  // past its life
  img = draw();
  EXPECT_EQ(pixel(img, px.x, px.y), kBackground);
  EXPECT_EQ(renderer.stats().particles, 0);
}

TEST_F(WorldDraw, ParticlesGrowBySizeOverLife) {
  add_main_camera();
  scene::GameObject& o = world.create("Puff");
  auto& pe = o.add<scene::ParticleEmitter>();
  pe.color = {1, 0, 0, 1};  // no sprite: a plain square
  pe.start_speed = 0;
  pe.start_size = 1;  // 0.85 .. 1.15, turned at random
  pe.start_lifetime = 1;
  pe.fade_out = 0;
  pe.size_over_life = 5;
  pe.emit(1);
  // One unit from the centre: beyond the corner of a square of side 1.15 at
  // first; inside the square of side 0.85 * 3 at half its life.
  const Px probe = at_world(1, 0);
  EXPECT_EQ(pixel(draw(), probe.x, probe.y), kBackground);
  const scene::Particle* p = nullptr;
  for (const auto& q : pe.particles())
    if (q.alive) p = &q;
  ASSERT_TRUE(p);
  pe.advance(p->lifetime / 2);
  EXPECT_EQ(pixel(draw(), probe.x, probe.y), kRed);
}

TEST_F(WorldDraw, SpritesSharingATextureAreOneDrawCall) {
  add_main_camera();
  auto red = scene::Resources::make_sprite(solid(4, 4, kRed), "red", 4);
  std::vector<scene::SpriteRenderer*> all;
  for (int i = 0; i < 100; ++i) {
    auto& sr = add_sprite("s" + std::to_string(i), {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) * 0.4f - 2, 0});
    sr.sprite = red;
    all.push_back(&sr);
  }
  draw();
  EXPECT_EQ(renderer.stats().sprites, 100);
  EXPECT_EQ(renderer.stats().draw_calls, 1);
}

// Sprites of two textures alternating in draw order: a sprite joins the
// last call of its texture when it overlaps nothing drawn since (a call's
// reach is the box around all its sprites). Apart, the first row is two
// calls and each further row one more, the box of the row before's other
// texture lying in the way (11); each over the one before, every change of
// texture is a new call, but a row's first two sprites, far from the row
// before's last two, join those two's calls (100 - 9 x 2). Either way each shows where a sprite-by-sprite drawing shows it.
struct AlternatingCase {
  const char* name;
  float step_x, step_y;  // between neighbours in a row of 10, and between rows
  float probe_x, probe_y;  // from a sprite's centre: a point no later sprite covers
  int draw_calls;          // -1: not checked
};

const AlternatingCase kAlternating[] = {
    {"apart", 1.6f, 0.9f, 0, 0, 11},
    {"each over the one before", 0.3f, 0.9f, -0.1f, 0, 82},
    {"rows over each other", 1.6f, 0.3f, 0, -0.15f, -1},
};

TEST_F(WorldDraw, AlternatingTexturesShareCallsOnlyWhereNothingOverlaps) {
  add_main_camera();
  auto red = scene::Resources::make_sprite(solid(4, 4, kRed), "red", 4);
  auto blue = scene::Resources::make_sprite(solid(4, 4, kBlue), "blue", 4);
  std::vector<scene::SpriteRenderer*> all;
  for (int i = 0; i < 100; ++i) {
    auto& sr = add_sprite("s" + std::to_string(i), {});
    sr.sprite = i % 2 ? blue : red;
    sr.sorting_order = i;
    sr.object().set_local_scale({0.5f, 0.5f, 1});  // half a unit square
    all.push_back(&sr);
  }
  for (const AlternatingCase& c : kAlternating) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 100; ++i)
      all[static_cast<std::size_t>(i)]->object().set_local_position(
          {static_cast<float>(i % 10) * c.step_x - 7.5f, static_cast<float>(i / 10) * c.step_y - 4.2f, 0});
    scene::Image img = draw();
    write_png(img, std::string("alternating ") + c.name);
    if (c.draw_calls >= 0) {
      EXPECT_EQ(renderer.stats().draw_calls, c.draw_calls);
    }
    for (int i = 0; i < 100; ++i) {
      const Vec3 p = all[static_cast<std::size_t>(i)]->object().position();
      const Px px = at_world(p.x + c.probe_x, p.y + c.probe_y);
      EXPECT_EQ(pixel(img, px.x, px.y), i % 2 ? kBlue : kRed) << "sprite " << i;
    }
  }
}

TEST_F(WorldDraw, QuadsThatCannotShowAreNotSentToTheDriver) {
  add_main_camera();
  add_sprite("shown", {0, 0, 0});
  add_sprite("right of the view", {10.5f, 0, 0});
  add_sprite("below the view", {0, -5.6f, 0});
  add_sprite("behind the far plane", {0, 0, 2000});
  add_sprite("alpha rounding to 0", {1, 1, 0}).color = {1, 1, 1, 0.001f};
  auto& edge = add_sprite("half in", {9.2f, 0, 0});  // 320 x 180 px is 17.8 x 10 units
  const scene::Image img = draw();
  EXPECT_EQ(renderer.stats().sprites, 6);
  EXPECT_EQ(renderer.stats().triangles, 2 * 2) << "the one shown and the one half in the view";
  EXPECT_EQ(pixel(img, kW - 1, kH / 2), kRed);
  edge.object().set_active(false);
  EXPECT_EQ(pixel(draw(), kW - 1, kH / 2), kBackground);
}

TEST_F(WorldDraw, HighDpiFramebufferDrawsTheSameFrameAtTwiceTheSize) {
  add_main_camera();
  add_sprite("s", {2, 1, 0});
  scene::Image img = draw(2 * kW, 2 * kH);
  write_png(img, "high dpi");
  Px in = at_world(2, 1, 2), edge_in = at_world(2.45f, 1, 2), edge_out = at_world(2.55f, 1, 2);
  EXPECT_EQ(pixel(img, in.x, in.y), kRed);
  EXPECT_EQ(pixel(img, edge_in.x, edge_in.y), kRed);
  EXPECT_EQ(pixel(img, edge_out.x, edge_out.y), kBackground);
}

TEST_F(WorldDraw, WithoutACameraTheFrameIsClearedBlack) {
  add_sprite("s", {0, 0, 0});
  scene::Image img = draw();
  EXPECT_EQ(pixel(img, kW / 2, kH / 2), (Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace render_test
