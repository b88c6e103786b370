// weapon_shots_test.cpp: every built weapon of the weapon manifest
// (tools/weapon_art/weapons.json) drawn by the real renderer on the real gun
// stage, picked in the carousel (an extra model on the extra-models page) as
// a player picks it: once at rest, once a
// few frames into its first shot (the row's "smoke" steps: load, charge,
// fire). Each frame is compared with its reviewed reference image in
// tests/render/expected/weapons/; the frames of this run are written to
// <build>/test-output/render/weapons/ beside them.
//
// A new or changed weapon: look at the frames, then run the test with
// GB_UPDATE_REFERENCES=1 to make them the references, and review the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "render_fixture.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

// The stage at 16:9, a quarter of the reference screen.
constexpr int kShotW = 480, kShotH = 270;
// The mid-shot frame is taken this many frames after the shot is heard
// (within kMaxShotFrames of the press: a revolver's double action or a
// machine gun's longer press takes a few frames).
constexpr int kShotFrames = 1, kMaxShotFrames = 60;
// Software rasterisers round a few edge pixels differently between builds:
// at most this share of pixels may differ, by any amount.
constexpr double kMaxDifferentShare = 0.002;
constexpr int kSameWithin = 6;  // a channel difference below this is no difference

struct Row {
  int index;  // -1: an extra model, opened from the extra-models page
  std::string name, template_name, shot;  // shot: the recipe its shot sounds start with
  std::vector<std::string> smoke;
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Carousel rows of the manifest whose family is built and that say how to fire.
std::vector<Row> built_rows() {
  std::vector<Row> rows;
  const auto m = nlohmann::json::parse(read_file(fs::path(GB_SOURCE_DIR) / "tools/weapon_art/weapons.json"));
  std::vector<nlohmann::json> all(m.at("weapons").begin(), m.at("weapons").end());
  if (m.contains("models")) all.insert(all.end(), m["models"].begin(), m["models"].end());
  for (const auto& w : all) {
    if (w.value("family", "") == "placeholder" || !w.contains("smoke") || !w["smoke"].is_array()) continue;
    std::string shot = "shot_";
    if (w.contains("sounds") && w["sounds"].is_object() && w["sounds"].contains("shot") && w["sounds"]["shot"].is_string())
      shot = w["sounds"]["shot"].get<std::string>();
    Row r{w.contains("index") && w["index"].is_number() ? w["index"].get<int>() : -1, w.at("name").get<std::string>(), w.at("template").get<std::string>(), shot, {}};
    for (const auto& s : w["smoke"]) r.smoke.push_back(s.get<std::string>());
    rows.push_back(r);
  }
  return rows;
}

// The last step that fires (a press of action button 1).
std::size_t fire_step(const Row& r) {
  for (std::size_t i = r.smoke.size(); i-- > 0;)
    if (r.smoke[i].rfind("button 1", 0) == 0 || r.smoke[i].rfind("hold-button 1", 0) == 0) return i;
  return r.smoke.size();
}

scene::Image draw(render::Renderer& renderer, scene::World& w) {
  renderer.draw(w, kShotW, kShotH);
  return render::read_pixels(kShotW, kShotH);
}

// "" when `got` matches the reference file (or when references are being
// updated: then it is written); else what differs.
std::string compare(const scene::Image& got, const std::string& name) {
  const fs::path out = fs::path(GB_BUILD_DIR) / "test-output" / "render" / "weapons";
  fs::create_directories(out);
  std::ofstream(out / (name + ".png"), std::ios::binary) << scene::encode_png(got);
  const fs::path ref = fs::path(GB_SOURCE_DIR) / "tests/render/expected/weapons" / (name + ".png");
  if (const char* u = std::getenv("GB_UPDATE_REFERENCES"); u && *u == '1') {
    fs::create_directories(ref.parent_path());
    std::ofstream(ref, std::ios::binary) << scene::encode_png(got);
    return {};
  }
  if (!fs::exists(ref)) return "no reference image " + ref.filename().string() + " (review the frame, then GB_UPDATE_REFERENCES=1)";
  std::string error;
  auto want = scene::decode_image(read_file(ref), 4096, 4096, &error);
  if (!want) return "the reference " + ref.filename().string() + " does not decode: " + error;
  if (want->width != got.width || want->height != got.height) return "the reference has another size";
  long different = 0;
  for (std::size_t i = 0; i < got.rgba.size(); i += 4)
    for (int k = 0; k < 4; ++k)
      if (std::abs(int(got.rgba[i + k]) - int(want->rgba[i + k])) >= kSameWithin) {
        ++different;
        break;
      }
  const double share = double(different) / (double(got.width) * got.height);
  if (share <= kMaxDifferentShare) return {};
  return std::to_string(different) + " pixels differ from " + ref.filename().string() + " (frame in " +
         (out / (name + ".png")).string() + ")";
}

TEST(WeaponShots, EveryBuiltWeaponAtRestAndMidShot) {
  const GlContext& gl = gl_context();
  ASSERT_TRUE(gl.context) << gl.error;
  SDL_GL_MakeCurrent(gl.window, gl.context);
  const std::vector<Row> rows = built_rows();
  ASSERT_FALSE(rows.empty()) << "no built weapon in the manifest";
  for (const Row& r : rows) {
    SCOPED_TRACE((r.index >= 0 ? std::to_string(r.index) + " " : std::string("extra model ")) + r.name);
    scene::log().clear();
    platform::HeadlessOptions o;
    o.game = &gb::game_description();
    o.resources = GB_BUILD_DIR "/resources";
    o.echo_log = false;
    o.screen_width = kShotW;
    o.screen_height = kShotH;
    platform::HeadlessApp app(o);
    platform::TestDriver d(app);
    d.continue_loading();
    if (r.index >= 0) {
      d.set_pref_int("weaponUnlocked" + std::to_string(r.index), 1);
      d.pick(r.index);
    } else {
      d.pick_model(r.name);
    }
    d.wait(0.6);
    render::Renderer renderer;
    ASSERT_TRUE(renderer.init(app.world().resources()));
    EXPECT_EQ(compare(draw(renderer, app.world()), r.template_name + "_rest"), "");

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
    EXPECT_EQ(compare(draw(renderer, app.world()), r.template_name + "_shot"), "");
    d.release();
    for (const scene::LogEntry& e : app.log_entries())
      EXPECT_NE(e.level, scene::LogLevel::error) << e.text;
  }
}

}  // namespace
}  // namespace render_test
