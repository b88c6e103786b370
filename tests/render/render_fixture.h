// render_fixture.h: what the renderer tests (tests/render/) share: one GL ES 2
// context per test program (SDL2's offscreen driver unless SDL_VIDEODRIVER
// says otherwise), a world built in code on a 320 x 180 screen with the
// build's resources folder, pixel reading in the image's rows (top to
// bottom), solid run-time pictures, and frames written as PNG beside the
// build for a look.
//
// Main camera at (0, 0, -10), orthographic size 5: 18 framebuffer pixels per
// world unit, the world origin at pixel (160, 90) counted from the top left.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "render/renderer.h"
#include "scene/camera.h"
#include "scene/image.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/resources.h"
#include "scene/script_class.h"
#include "scene/world.h"

namespace render_test {

using Rgba = std::array<int, 4>;

constexpr int kW = 320, kH = 180;
constexpr float kPixelsPerUnit = 18;  // 180 px / (2 * orthographic size 5)

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
// The main camera's background, (0.2, 0.4, 0.6): exact in 8 bits.
constexpr Rgba kBackground{51, 102, 153, 255};

// The test program's GL context, made on first use; null when none can be made.
struct GlContext {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string error;
};
inline GlContext& gl_context() {
  static GlContext ctx = [] {
    GlContext c;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // keeps a driver the caller chose (x11 under xvfb-run)
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      c.error = std::string("SDL_Init: ") + SDL_GetError();
      return c;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Room for the high-DPI case (a framebuffer twice the screen size).
    c.window = SDL_CreateWindow("gb_tests_render", 0, 0, 2 * kW, 2 * kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!c.window) {
      c.error = std::string("SDL_CreateWindow: ") + SDL_GetError();
      return c;
    }
    c.context = SDL_GL_CreateContext(c.window);
    if (!c.context) c.error = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
    return c;
  }();
  return ctx;
}

inline Rgba pixel(const scene::Image& img, int x, int y) {
  const std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Largest difference of one channel.
inline int distance(const Rgba& a, const Rgba& b) {
  int d = 0;
  for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d;
}

inline std::string str(const Rgba& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ", " +
         std::to_string(c[3]) + ")";
}

// `over` with straight alpha `a` (0..255 as the vertex colour holds it) on an opaque `under`.
inline Rgba blend(const Rgba& over, int a, const Rgba& under) {
  Rgba out;
  for (int i = 0; i < 3; ++i) out[i] = (over[i] * a + under[i] * (255 - a) + 127) / 255;
  out[3] = 255;
  return out;
}

inline std::shared_ptr<scene::Image> solid(int w, int h, const Rgba& c) {
  auto img = std::make_shared<scene::Image>();
  img->width = w;
  img->height = h;
  img->rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < img->rgba.size(); i += 4)
    for (int k = 0; k < 4; ++k) img->rgba[i + k] = static_cast<std::uint8_t>(c[k]);
  return img;
}

// A 4x4 picture of four 2x2 quarters, for checking which way up it is drawn.
inline std::shared_ptr<scene::Image> quarters(const Rgba& top_left, const Rgba& top_right, const Rgba& bottom_left,
                                              const Rgba& bottom_right) {
  auto img = solid(4, 4, top_left);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Rgba& c = y < 2 ? (x < 2 ? top_left : top_right) : (x < 2 ? bottom_left : bottom_right);
      for (int k = 0; k < 4; ++k) img->rgba[(static_cast<std::size_t>(y) * 4 + x) * 4 + k] = static_cast<std::uint8_t>(c[k]);
    }
  return img;
}

// Framebuffer pixel (from the top left) at the centre of a world point.
struct Px {
  int x, y;
};
inline Px at_world(float wx, float wy, float scale = 1) {
  return {static_cast<int>((kW / 2 + kPixelsPerUnit * wx) * scale), static_cast<int>((kH / 2 - kPixelsPerUnit * wy) * scale)};
}

// Writes <build>/test-output/render/<name>.png (spaces and signs become "_").
inline void write_png(const scene::Image& img, std::string name) {
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  std::filesystem::path dir = std::filesystem::path(GB_BUILD_DIR) / "test-output" / "render";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / (name + ".png"), std::ios::binary) << scene::encode_png(img);
}

// The main camera the tests draw through (the header's comment above).
inline scene::Camera& add_main_camera(scene::World& world) {
  scene::GameObject& o = world.create("Main Camera");
  o.set_local_position({0, 0, -10});
  scene::Camera& c = o.add<scene::Camera>();
  c.background = {0.2f, 0.4f, 0.6f, 1};
  return c;
}

// A resources folder <build>/test-output/<name> of one atlas page and its
// sprite index (`sprites`: the entries of the index's list), and a world on
// the test screen over it with the main camera. Make the GL context current
// (gl_context()) before drawing.
struct AtlasFolderWorld {
  static std::string write(const std::string& name, const scene::Image& page, const std::string& sprites) {
    const auto root = std::filesystem::path(GB_BUILD_DIR) / "test-output" / name;
    std::filesystem::create_directories(root / "sprites");
    std::ofstream(root / "sprites" / "atlas_0.png", std::ios::binary) << scene::encode_png(page);
    std::ofstream(root / "sprites" / "sprites.json") << R"({"pages": ["atlas_0.png"], "sprites": [)" << sprites << "]}";
    return root.string();
  }
  AtlasFolderWorld(const std::string& name, const scene::Image& page, const std::string& sprites)
      : resources(write(name, page, sprites), registry), world(scene::Services{&registry, &resources}) {
    scene::log().set_echo(false);
    world.set_screen(kW, kH);
    add_main_camera(world);
  }
  scene::ScriptRegistry registry;
  scene::Resources resources;
  scene::World world;
};

class RenderTest : public ::testing::Test {
 protected:
  RenderTest()
      : resources(std::string(GB_BUILD_DIR) + "/resources", registry),
        world(scene::Services{&registry, &resources}) {
    scene::log().clear();
    scene::log().set_echo(false);
    world.set_screen(kW, kH);
  }

  void SetUp() override {
    const GlContext& gl = gl_context();
    ASSERT_TRUE(gl.context) << "no GL ES 2 context: " << gl.error
                            << " (the offscreen driver needs Mesa's EGL; or run under xvfb-run -a with SDL_VIDEODRIVER=x11)";
    SDL_GL_MakeCurrent(gl.window, gl.context);
    ASSERT_TRUE(renderer.init(resources)) << "renderer init failed";
  }
  void TearDown() override { renderer.shutdown(); }

  scene::Camera& add_main_camera() { return render_test::add_main_camera(world); }

  scene::Image draw(int fb_w = kW, int fb_h = kH) {
    renderer.draw(world, fb_w, fb_h);
    return render::read_pixels(fb_w, fb_h);
  }

  scene::ScriptRegistry registry;
  scene::Resources resources;
  scene::World world;
  render::Renderer renderer;
};

}  // namespace render_test
