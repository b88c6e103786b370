// weapon_fit_test.cpp: every built weapon and extra model (weapon_rows.h),
// as the player first sees it on the gun stage (its magazine, shells,
// grenade, balls or ramrod lying on the bench), lies wholly inside the main
// camera's view at every screen shape from 4:3 to 21:9. The stage scales the
// weapon with the screen's width (the holder's scale grows with the aspect
// ratio, then a band per aspect trims it), so a part laid too far from the
// weapon leaves the picture on some screens only: the table holds each
// band's widest shape. A failure names the weapon, the object and how far
// past which edge its sprite reaches, in world units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game_options.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "scene/camera.h"
#include "scene/object.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"
#include "weapon_rows.h"

namespace render_test {
namespace {

struct Screen {
  const char* name;
  int w, h;
};
// Within a band of ratios the weapon grows faster than the view: just under
// 2.3:1 it is 1.4 times its 16:9 size (the tallest), and just under 1.55:1,
// where the camera shows less, it is the widest against the view.
constexpr Screen kScreens[] = {{"16:9", 1920, 1080},     {"20:9", 2400, 1080}, {"21:9", 2520, 1080},
                               {"2.299:1", 2299, 1000}, {"4:3", 1024, 768},   {"1.549:1", 1549, 1000}};

// What of the object's sprite lies outside the camera's view, one line per
// edge it crosses ("0.42 below the bottom edge"), in world units.
std::vector<std::string> outside(const scene::Camera& cam, const scene::SpriteRenderer& sr) {
  const auto [lo, hi] = sr.local_quad();
  const scene::Mat4 clip = cam.projection() * cam.view() * sr.object().world_matrix();
  scene::Vec2 mn{1, 1}, mx{-1, -1};  // device units, the view is -1 .. 1
  for (const scene::Vec2 c : {lo, hi, scene::Vec2{lo.x, hi.y}, scene::Vec2{hi.x, lo.y}}) {
    const scene::Vec3 n = clip.transform_point({c.x, c.y, 0});
    mn = {std::min(mn.x, n.x), std::min(mn.y, n.y)};
    mx = {std::max(mx.x, n.x), std::max(mx.y, n.y)};
  }
  // device units to world units: the view is 2 size high
  const float half_w = cam.orthographic_size * cam.aspect(), half_h = cam.orthographic_size;
  std::vector<std::string> lines;
  auto past = [&](float by, const char* edge) {
    if (by <= 1e-4f) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f past the %s edge", by, edge);
    lines.push_back(buf);
  };
  past((-1 - mn.x) * half_w, "left");
  past((mx.x - 1) * half_w, "right");
  past((-1 - mn.y) * half_h, "bottom");
  past((mx.y - 1) * half_h, "top");
  return lines;
}

void expect_in_view(const scene::GameObject& o, const scene::Camera& cam) {
  if (!o.active_in_hierarchy()) return;
  if (const auto* sr = o.get<scene::SpriteRenderer>(); sr && sr->enabled() && sr->sprite && sr->color.a > 0)
    for (const std::string& line : outside(cam, *sr)) ADD_FAILURE() << o.name() << " (" << sr->sprite->name << "): " << line;
  for (const scene::GameObject* c : o.children()) expect_in_view(*c, cam);
}

TEST(WeaponFit, EveryBuiltWeaponAtRestLiesInsideTheView) {
  const std::vector<Row> rows = built_rows();
  ASSERT_FALSE(rows.empty()) << "no built weapon in the manifest";
  for (const Screen& s : kScreens)
    for (const Row& r : rows) {
      SCOPED_TRACE(r.label() + " at " + s.name);
      platform::TestDriver d(game_options(s.w, s.h));
      pick(d, r);
      d.wait(0.6);
      scene::World& w = d.world();
      const scene::GameObject* holder = w.find("MasterParent");
      ASSERT_TRUE(holder && holder->child_count() > 0) << "no weapon under MasterParent";
      ASSERT_TRUE(w.main_camera());
      expect_in_view(*holder, *w.main_camera());
    }
}

}  // namespace
}  // namespace render_test
