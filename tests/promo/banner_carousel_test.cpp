// banner_carousel_test.cpp: the daily banner carousel (`_banner2`, and the
// earlier `_banner` / `_banner1`) against the real banner server over real
// HTTP: the list and its links, the size thresholds, the picture limit, the
// once-a-day update, "DELETE", a day without the server, and hostile answers
// (stalls, floods, lying lengths, garbage, huge pictures, path-like links,
// huge lists) after which only the cache's own names are in the data folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "banner_fixture.h"
#include "promo/_banner.h"
#include "promo/_banner1.h"
#include "promo/_banner2.h"
#include "shell/pref_keys.h"

namespace gb::testing {
namespace {

constexpr float kPause = 2;  // seconds per picture in these tests

template <class T>
T& carousel(BannerApp& app) {
  app.start();
  scene::GameObject& b = app.banner("Banner");
  T& c = app.script<T>("Carousel");
  c.banners = {&b};
  c.UrlMat = &b;
  c.SlideShowPause = kPause;
  return c;
}

scene::GameObject* banner(BannerApp& app) { return app.w().find_any("Banner"); }
bool shown(BannerApp& app) { return banner(app)->active_self(); }
// The cached picture the banner shows ("Com2.png"), "" when hidden.
std::string showing(BannerApp& app) {
  if (!shown(app)) return "";
  const auto* image = banner(app)->get<scene::UiImage>();
  return image && image->sprite ? image->sprite->name : "?";
}

std::vector<std::string> with_settings(std::vector<std::string> files) {
  files.push_back("settings.json");
  std::sort(files.begin(), files.end());
  return files;
}

const std::string kLinks = "https://a.example/one|https://a.example/two|https://a.example/three";

class BannerCarouselTest : public ::testing::Test {
 protected:
  void SetUp() override { app.use(server); }
  BannerServer server;
  BannerApp app;
};

TEST_F(BannerCarouselTest, ThreeLinksThreePicturesShowInTurnWithTheLinkOfThePictureShowing) {
  server.set_routes(routes("daily", text(kLinks), {png(60000, 1), png(60000, 2), png(60000, 3)}));
  auto& c = carousel<_banner2>(app);
  ASSERT_TRUE(app.quiet());
  EXPECT_EQ(app.files(), with_settings({"Com1.png", "Com2.png", "Com3.png"}));
  scene::Prefs& prefs = app.w().prefs();
  EXPECT_EQ(prefs.get_int(pref::kBannerCount), 3);
  EXPECT_EQ(prefs.get_int(pref::kBannerLast), 25);
  EXPECT_EQ(prefs.get_string(pref::kBannerLinks), kLinks);
  EXPECT_EQ(server.count("_4.png"), 1);  // the server has no fourth: the chain ends there

  std::vector<std::pair<std::string, std::string>> seen;  // picture, link
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(app.until([&] { return shown(app) && (seen.empty() || showing(app) != seen.back().first); }));
    seen.emplace_back(showing(app), _banner2::newcurrentUrl);
  }
  const std::vector<std::pair<std::string, std::string>> want = {{"Com1.png", "https://a.example/one"},
                                                                 {"Com2.png", "https://a.example/two"},
                                                                 {"Com3.png", "https://a.example/three"},
                                                                 {"Com1.png", "https://a.example/one"}};
  // The first picture may have been showing before the loop looked.
  auto from = std::find(seen.begin(), seen.end(), want[0]);
  ASSERT_NE(from, seen.end());
  EXPECT_TRUE(std::equal(from, seen.end(), want.begin()));

  ASSERT_TRUE(app.until([&] { return showing(app) == "Com2.png"; }));
  c.OpenCurrentUrl();
  EXPECT_EQ(app.host_call("OpenURL"), "https://a.example/two");
}

TEST_F(BannerCarouselTest, FivePicturesOfferedThreeKeptTheFifthNeverAskedFor) {
  server.set_routes(routes("daily", text(kLinks), {png(60000, 1), png(60000, 2), png(60000, 3), png(60000, 4), png(60000, 5)}));
  carousel<_banner2>(app);
  ASSERT_TRUE(app.quiet());
  EXPECT_EQ(app.files(), with_settings({"Com1.png", "Com2.png", "Com3.png"}));
  EXPECT_EQ(server.count("_4.png"), 1);
  EXPECT_EQ(server.count("_5.png"), 0);
  EXPECT_TRUE(app.logged("banner.max_pictures"));
  EXPECT_TRUE(app.until([&] { return shown(app); }));
}

TEST_F(BannerCarouselTest, APictureIsSavedOnlyWhenLongerThan50000Bytes) {
  struct Case {
    int bytes;
    bool saved;
  };
  for (Case k : {Case{50000, false}, Case{50001, true}}) {
    SCOPED_TRACE(k.bytes);
    server.set_routes(routes("daily", text("https://a.example/"), {png(k.bytes)}));
    app.date.day_of_month = k.bytes % 28 + 1;  // a new day for each case
    carousel<_banner2>(app);
    ASSERT_TRUE(app.quiet());
    EXPECT_EQ(app.files(), with_settings(k.saved ? std::vector<std::string>{"Com1.png"} : std::vector<std::string>{}));
    EXPECT_EQ(app.w().prefs().get_int(pref::kBannerCount), k.saved ? 1 : 0);
    EXPECT_EQ(app.logged("banner.picture_small"), !k.saved);
    app.frames(30);
    EXPECT_EQ(shown(app), k.saved);
  }
}

TEST_F(BannerCarouselTest, ASecondStartOnTheSameDayAsksNothingAndShowsTheCache) {
  server.set_routes(routes("daily", text(kLinks), {png(60000, 1), png(60000, 2)}));
  carousel<_banner2>(app);
  ASSERT_TRUE(app.quiet());
  const std::size_t asked = server.requests().size();

  carousel<_banner2>(app);
  app.frames(10);
  EXPECT_EQ(showing(app), "Com1.png");
  EXPECT_EQ(_banner2::newcurrentUrl, "https://a.example/one");
  app.frames(static_cast<int>(kPause * 60) + 10);
  EXPECT_EQ(showing(app), "Com2.png");
  EXPECT_EQ(server.requests().size(), asked);

  app.date.day_of_month = 26;  // the next day: the update runs again
  carousel<_banner2>(app);
  ASSERT_TRUE(app.quiet());
  EXPECT_GT(server.requests().size(), asked);
}

TEST_F(BannerCarouselTest, DeleteClearsTheCacheAndShowsNothing) {
  server.set_routes(routes("daily", text(kLinks), {png(60000, 1), png(60000, 2)}));
  carousel<_banner2>(app);
  ASSERT_TRUE(app.quiet());
  ASSERT_EQ(app.files(), with_settings({"Com1.png", "Com2.png"}));

  server.set_routes(routes("daily", text("DELETE\\n"), {png(60000, 1)}));
  app.date.day_of_month = 26;
  const int pictures_asked = server.count("_1.png");
  carousel<_banner2>(app);
  ASSERT_TRUE(app.quiet());
  app.frames(static_cast<int>(kPause * 60) * 2);
  EXPECT_EQ(app.files(), with_settings({}));
  EXPECT_FALSE(shown(app));
  scene::Prefs& prefs = app.w().prefs();
  EXPECT_EQ(prefs.get_string(pref::kBannerLinks), " ");
  EXPECT_EQ(prefs.get_int(pref::kBannerLast), 0);
  EXPECT_EQ(prefs.get_int(pref::kBannerCount), 0);
  EXPECT_EQ(server.count("_1.png"), pictures_asked);
}

// The list cannot be had on a new day: yesterday's pictures and links stay
// and show.
TEST_F(BannerCarouselTest, ADayWithoutTheListKeepsYesterdaysPictures) {
  struct Case {
    const char* what;
    std::string list;  // "" : the server is gone
  };
  const Case cases[] = {
      {"an error status", "{\"status\": 500}"},
      {"a list far too long", "{\"links\": 5000}"},
      {"no server", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    app.date.day_of_month = 10;
    server.set_routes(routes("daily", text(kLinks), {png(60000, 1), png(60000, 2)}));
    carousel<_banner2>(app);
    ASSERT_TRUE(app.quiet());

    app.date.day_of_month = 11;
    if (k.list.empty())
      server.stop();  // the last case: the server does not come back
    else
      server.set_routes(routes("daily", k.list, {}));
    carousel<_banner2>(app);
    ASSERT_TRUE(app.quiet());
    EXPECT_TRUE(app.logged("banner.list_failed"));
    EXPECT_EQ(app.files(), with_settings({"Com1.png", "Com2.png"}));
    EXPECT_EQ(app.w().prefs().get_string(pref::kBannerLinks), kLinks);
    EXPECT_TRUE(app.until([&] { return showing(app) == "Com2.png"; }));
    EXPECT_EQ(_banner2::newcurrentUrl, "https://a.example/two");
  }
}

// Whatever the server answers, the game goes on frame by frame, writes only
// its cache's names (no partial or temporary file stays) and says why it
// refused.
TEST(BannerHostileServer, RefusedAnswersLeaveOnlyTheCachesOwnFiles) {
  struct Case {
    const char* what;
    std::string list;
    std::string picture1;
    const char* logged;
  };
  const std::string links = text(kLinks);
  const Case cases[] = {
      {"a stall mid-answer", links, "{\"stall\": {\"bytes\": 1000, \"seconds\": 30}}", "banner.no_picture"},
      {"100 MB", links, "{\"flood\": 100000000}", "banner.no_picture"},
      {"a length longer than the answer", links, "{\"lie\": {\"declared\": 90000, \"bytes\": 60000}}", "banner.no_picture"},
      {"a length shorter than the answer", links, "{\"lie\": {\"declared\": 1000, \"bytes\": 60000}}", "banner.picture_small"},
      {"garbage", links, "{\"garbage\": 60000}", "banner.empty_picture"},
      {"a 30000 x 30000 PNG", links, "{\"huge_png\": {\"size\": [30000, 30000], \"bytes\": 100000}}", "banner.empty_picture"},
      {"a picture of one colour", links,
       "{\"png\": {\"size\": [64, 64], \"pattern\": \"solid\", \"color\": [200, 30, 30], \"bytes\": 50001}}",
       "banner.empty_picture"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BannerServer server;
    BannerApp app({2, 20, 1});
    app.use(server);
    server.set_routes(routes("daily", k.list, {k.picture1, png(60000, 2)}));
    carousel<_banner2>(app);
    int frames_waiting = 0;
    ASSERT_TRUE(app.until([&] {
      if (app.w().web().in_flight() > 0) ++frames_waiting;
      return server.count("_1.png") > 0 && app.w().web().in_flight() == 0;
    }, 60));
    app.frames(30);
    EXPECT_GT(frames_waiting, 0);
    EXPECT_TRUE(app.logged(k.logged));
    EXPECT_EQ(app.files(), with_settings({}));
    EXPECT_EQ(server.count("_2.png"), 0);  // the chain ends at the refused picture
    EXPECT_FALSE(shown(app));
  }
}

TEST(BannerHostileServer, LinksThatLookLikePathsNameNoFileAndAreNotOpened) {
  BannerServer server;
  BannerApp app;
  app.use(server);
  server.set_routes(routes("daily", text("../x|../../etc/passwd|file:///etc/passwd"),
                           {png(60000, 1), png(60000, 2), png(60000, 3)}));
  auto& c = carousel<_banner2>(app);
  ASSERT_TRUE(app.quiet());
  EXPECT_EQ(app.files(), with_settings({"Com1.png", "Com2.png", "Com3.png"}));
  ASSERT_TRUE(app.until([&] { return showing(app) == "Com3.png"; }));
  EXPECT_EQ(_banner2::newcurrentUrl, "file:///etc/passwd");
  c.OpenCurrentUrl();
  EXPECT_TRUE(app.logged("banner.link_refused"));
  EXPECT_EQ(app.host_call("OpenURL"), "(no call)");
}

TEST(BannerHostileServer, AListOfThousandsOfLinksIsCut) {
  BannerServer server;
  BannerApp app;
  app.use(server);
  server.set_routes(routes("daily", "{\"links\": 2000}", {png(60000, 1), png(60000, 2)}));
  carousel<_banner2>(app);
  ASSERT_TRUE(app.quiet());
  EXPECT_TRUE(app.logged("banner.list_cut"));
  const std::string stored = app.w().prefs().get_string(pref::kBannerLinks);
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '|'), 15);
  ASSERT_TRUE(app.until([&] { return showing(app) == "Com2.png"; }));
  EXPECT_EQ(_banner2::newcurrentUrl, "https://l.example/2");
}

// The earlier form saves every picture that decodes, whatever its size, and
// asks for the next until one fails; it keeps at most three.
template <class T>
class EarlierBannerTest : public ::testing::Test {};
using EarlierForms = ::testing::Types<_banner, _banner1>;
TYPED_TEST_SUITE(EarlierBannerTest, EarlierForms);

TYPED_TEST(EarlierBannerTest, SavesSmallPicturesAndStopsAtThree) {
  BannerServer server;
  BannerApp app;
  app.use(server);
  // A server (or a captive portal) that answers every address with a picture.
  server.set_routes("{\"*\": " + png(0, 1, 20, 20) + "}");
  carousel<TypeParam>(app);
  ASSERT_TRUE(app.quiet());
  EXPECT_EQ(app.files(), with_settings({"Com1.png", "Com2.png", "Com3.png"}));
  EXPECT_EQ(server.count(".png"), 3);
  EXPECT_EQ(app.w().prefs().get_int(pref::kBannerLast), 25);
  EXPECT_TRUE(app.until([&] { return showing(app) == "Com2.png"; }));

  carousel<TypeParam>(app);  // the same day: from the cache, nothing asked
  app.frames(10);
  EXPECT_EQ(showing(app), "Com1.png");
  EXPECT_EQ(server.count(".png"), 3);
}

TYPED_TEST(EarlierBannerTest, APictureThatDoesNotDecodeEndsTheChain) {
  BannerServer server;
  BannerApp app;
  app.use(server);
  server.set_routes(routes("daily", text("x"), {png(0, 1, 20, 20), "{\"garbage\": 3000}", png(0, 3, 20, 20)}));
  carousel<TypeParam>(app);
  ASSERT_TRUE(app.quiet());
  EXPECT_TRUE(app.logged("banner.empty_picture"));
  EXPECT_EQ(app.files(), with_settings({"Com1.png"}));
  EXPECT_EQ(server.count("_3.png"), 0);
  EXPECT_TRUE(app.until([&] { return showing(app) == "Com1.png"; }));
}

}  // namespace
}  // namespace gb::testing
