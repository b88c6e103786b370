// menu_banners_test.cpp: the banners where a player meets them, in the real
// main scene: with no banner server set nothing is fetched and no banner
// shows; with the banner server set the daily picture shows on the menu's
// first page and the rotating banners under the more-weapons page, the
// information box and the rate-and-share box, and their taps open the links.
#include <gtest/gtest.h>

#include "banner_fixture.h"
#include "game/game_description.h"
#include "platform/headless/test_driver.h"
#include "promo/BannerDownloader1.h"

namespace gb::testing {
namespace {

const char* const kBanners[] = {"DailyBanner", "MoreWeapBanner", "InfoBanner", "MediaBanner"};

int count_logged(const platform::HeadlessApp& app, const std::string& id) {
  int n = 0;
  for (const scene::LogEntry& e : app.log_entries()) n += e.id == id;
  return n;
}

// Frames until `done` holds, real time passing while a request is out;
// false after 20 s of real time.
bool wait_for(platform::TestDriver& d, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (d.world().web().in_flight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    d.frames(1);
  }
  return true;
}

std::string host_call(platform::TestDriver& d, const std::string& method) {
  std::string last = "(no call)";
  for (const scene::HostCall& c : d.host().calls())
    if (c.method == method) last = c.arg ? *c.arg : "";
  return last;
}

TEST(MenuBanners, WithNoServerSetNothingIsFetchedAndNoBannerShows) {
  promo::banner_settings_source = nullptr;  // the build's settings: no server
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.echo_log = false;
  platform::TestDriver d(o);
  d.continue_loading();
  d.wait(3);
  EXPECT_EQ(count_logged(d.app(), "banner.no_server"), 3);  // the carousel and both rotating banners
  for (const char* name : kBanners) {
    scene::GameObject* b = d.world().find_any(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(b->active_self()) << name;
  }
  EXPECT_EQ(d.world().web().in_flight(), 0u);
}

TEST(MenuBanners, ShownOnTheMenuAndTappedAsAPlayerWould) {
  BannerServer server;
  const std::string first = routes("daily", text("https://a.example/one|https://a.example/two"),
                                   {png(60000, 1), png(60000, 2)});
  const std::string rotating = routes("rotating", text("app=com.example.one"), {png(0, 3), png(0, 4), png(0, 5)});
  const std::string rotating1 = routes("rotating1", text("app=com.example.two"), {png(0, 6), png(0, 7), png(0, 8)});
  auto strip = [](const std::string& r) { return r.substr(1, r.size() - 2); };
  server.set_routes("{" + strip(first) + ", " + strip(rotating) + ", " + strip(rotating1) + "}");
  BannerApp settings;  // only its settings and date
  settings.use(server);

  platform::HeadlessOptions o;

  o.game = &gb::game_description();
  o.echo_log = false;
  platform::TestDriver d(o);
  d.continue_loading();
  auto shows = [&](const char* name) {
    scene::GameObject* b = d.world().find_any(name);
    return b && b->active_in_hierarchy();
  };
  ASSERT_TRUE(wait_for(d, [&] { return shows("DailyBanner"); }));
  d.tap("DailyBanner");
  EXPECT_EQ(host_call(d, "OpenURL"), "https://a.example/one");

  d.tap("btn_Media");
  ASSERT_TRUE(wait_for(d, [&] { return shows("MediaBanner"); }));
  d.tap("MediaBanner");
  EXPECT_EQ(host_call(d, "OpenURL"), "https://store.example/apps/details?id=com.example.two");
  EXPECT_EQ(host_call(d, "callFlurry_single"), "[ Baner1: com.example.two  Link loc : 0 ] ");
  d.back();
  d.frames(30);

  d.tap("btn_Info");
  ASSERT_TRUE(wait_for(d, [&] { return shows("InfoBanner"); }));
  d.tap("InfoBanner");
  EXPECT_EQ(host_call(d, "OpenURL"), "https://store.example/apps/details?id=com.example.one");
  EXPECT_EQ(host_call(d, "callFlurry_single").rfind("[ Baner: ", 0), 0u);
  EXPECT_EQ(d.world().find_any("InfoBanner")->tag(), "banner");
}

}  // namespace
}  // namespace gb::testing
