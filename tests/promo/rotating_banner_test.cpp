// rotating_banner_test.cpp: the rotating banners (`BannerDownloader`,
// `BannerDownloader1`) and their tap scripts against the real banner server:
// the rotation and its one-frame blink, pictures that fail or are refused,
// texts that name no valid package, the cache-defeating query, and the two
// downloaders side by side with their own state and analytics texts.
#include <gtest/gtest.h>

#include <regex>

#include "banner_fixture.h"
#include "promo/BannerDownloader.h"
#include "promo/BannerDownloader1.h"
#include "promo/_bannerURL.h"
#include "promo/banerUrl.h"
#include "promo/banerUrl1.h"

namespace gb::testing {
namespace {

// Makes a hidden banner and a downloader that drives it. No frame runs here, so a test can still
// change the returned script's fields before the next frame. The banner and the script belong to
// the current world: the next start() ends them, and the reference with them.
template <class T>
T& downloader(BannerApp& app, const std::string& banner_name, int interval = 5) {
  scene::GameObject& b = app.banner(banner_name);
  T& d = app.script<T>("Downloader_" + banner_name);
  d.banners = {&b};
  d.intervalTime = interval;
  return d;
}

// What the banner shows this frame: the picture's address without its
// query ("..._2.png"), "" when hidden.
std::string showing(BannerApp& app, const std::string& name) {
  scene::GameObject* o = app.w().find_any(name);
  if (!o || !o->active_self()) return "";
  const auto* image = o->get<scene::UiImage>();
  // An active banner without a picture gives "?", so it is not mistaken for a hidden one and
  // matches no expected name.
  if (!image || !image->sprite) return "?";
  const std::string& n = image->sprite->name;
  // The second argument is a length, hence the subtraction: "t.s.m_2.png?q=42.5" gives "_2.png".
  // The last "_" is the right one because the query is only a number.
  return n.substr(n.rfind('_'), n.find('?') - n.rfind('_'));
}

class RotatingBannerTest : public ::testing::Test {
 protected:
  // The settings are in place before the world is made. Routes are left to each test, which sets
  // them before running its first frame; until then the server has none.
  void SetUp() override {
    app.use(server);
    app.start();
  }
  // Declared before the app so that it is destroyed after it: the world and its transport are gone
  // before the server process stops.
  BannerServer server;
  BannerApp app;
};

TEST_F(RotatingBannerTest, EachPictureStaysItsIntervalThenAllBannersBlinkOffForOneFrame) {
  server.set_routes(routes("rotating", text("app=com.example.one"), {png(0, 1), png(0, 2), png(0, 3)}));
  downloader<BannerDownloader>(app, "Banner", 5);
  ASSERT_TRUE(app.until([&] { return !showing(app, "Banner").empty(); }));
  // Runs of what shows, frame by frame, over more than three pictures.
  std::vector<std::pair<std::string, int>> runs;
  // One turn is 300 frames shown and 1 hidden, so 4 * 301 + 10 = 1214 frames. The seventh run
  // starts after at most 3 * 301 = 903 of them, which leaves room to spare.
  for (int f = 0; f < 4 * 301 + 10; ++f) {
    // Sampled before the frame is run, so the first sample is the very frame at which until()
    // stopped.
    const std::string now = showing(app, "Banner");
    if (runs.empty() || runs.back().first != now)
      runs.emplace_back(now, 1);
    else
      ++runs.back().second;
    app.frame();
  }
  ASSERT_GE(runs.size(), 7u);
  // The first run began before the loop; from the first blink on: 300 frames
  // (5 s) a picture, 1 frame hidden, in the order the pictures came.
  EXPECT_EQ(runs[1], std::make_pair(std::string(), 1));
  EXPECT_EQ(runs[2], std::make_pair(std::string("_2.png"), 300));
  EXPECT_EQ(runs[3], std::make_pair(std::string(), 1));
  EXPECT_EQ(runs[4], std::make_pair(std::string("_3.png"), 300));
  EXPECT_EQ(runs[5], std::make_pair(std::string(), 1));
  // After the third picture the order wraps round to the first.
  EXPECT_EQ(runs[6].first, "_1.png");
  EXPECT_EQ(runs[0].first, "_1.png");
}

TEST(RotatingBannerPictures, PicturesThatFailOrAreRefusedAreLeftOut) {
  const std::string fail404 = "{\"status\": 404}", garbage = "{\"garbage\": 5000}";
  // Two opposite extremes: this one is a small download of 50000 bytes that claims 900 million
  // pixels, while the flood below is 100 million bytes of body.
  const std::string huge = "{\"huge_png\": {\"size\": [30000, 30000], \"bytes\": 50000}}";
  const std::string flood = "{\"flood\": 100000000}";
  struct Case {
    const char* what;
    std::vector<std::string> pictures;
    std::vector<std::string> cycle;  // what shows, in turn
    const char* logged;
  };
  // Pictures keep their own numbers when others are left out: with the second one bad, "_1.png" is
  // followed by "_3.png". `logged` names one entry that must be there; a case may log others as
  // well.
  const Case cases[] = {
      {"two of three fail", {fail404, png(0, 2), fail404}, {"_2.png"}, "banner.no_picture"},
      {"one fails", {png(0, 1), garbage, png(0, 3)}, {"_1.png", "_3.png"}, "banner.empty_picture"},
      {"a huge picture and 100 MB", {huge, png(0, 2), flood}, {"_2.png"}, "banner.empty_picture"},
      {"none arrives", {fail404, garbage, fail404}, {}, "banner.no_picture"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case has its own server and app, declared in this order so that the app goes first at
    // the end of the round.
    BannerServer server;
    BannerApp app;
    app.use(server);
    app.start();
    server.set_routes(routes("rotating", text("app=com.example.one"), k.pictures));
    downloader<BannerDownloader>(app, "Banner", 1);
    // The flag also turns true when no picture arrived, so the last case ends here too instead of
    // running into the time limit.
    ASSERT_TRUE(app.until([&] { return BannerDownloader::didFinishDownload; }));
    EXPECT_TRUE(app.logged(k.logged));
    std::vector<std::string> seen;  // each showing, after a blink or a change
    std::string before;
    // At an interval of 1 s a turn takes 61 frames, so 300 frames hold at least four showings,
    // enough for two rounds of the two-picture case.
    for (int f = 0; f < 60 * 5; ++f) {
      const std::string now = showing(app, "Banner");
      // A lone picture is counted again after each blink, because the hidden frame has set
      // `before` to "".
      if (!now.empty() && now != before) seen.push_back(now);
      before = now;
      app.frame();
    }
    if (k.cycle.empty()) {
      EXPECT_TRUE(seen.empty());
      // Leaving here also keeps the modulo below from dividing by an empty cycle's size.
      continue;
    }
    ASSERT_GE(seen.size(), 2u * k.cycle.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], k.cycle[i % k.cycle.size()]) << i;
  }
}

TEST_F(RotatingBannerTest, ATextThatNamesNoPackageLeavesTheBannerHidden) {
  struct Case {
    const char* text;
    const char* package;  // "" : refused
  };
  // The doubled backslashes put the escapes \r\n into the routes file, where JSON turns them into
  // a real line end; a raw line break inside a JSON string would be invalid.
  const Case cases[] = {
      {"app=com.example.game\\r\\n", "com.example.game"},
      {"app=com.example.game=more", "com.example.game"},
      {"com.example.game", ""},
      {"app=", ""},
      {"app=com.example&evil=1", ""},
      {"app=com.example.game#top", ""},
      {"app=../../x", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    // A new world for each case resets the downloader's statics and clears the log, so neither a
    // link nor a "banner.bad_package" entry carries over from the case before.
    app.start();
    server.set_routes(routes("rotating", text(k.text), {png(0, 1), png(0, 2), png(0, 3)}));
    downloader<BannerDownloader>(app, "Banner");
    ASSERT_TRUE(app.quiet());
    app.frames(5);
    if (*k.package) {
      EXPECT_EQ(BannerDownloader::appToOpen, k.package);
      EXPECT_EQ(BannerDownloader::linkToOpen, std::string("https://store.example/apps/details?id=") + k.package);
      EXPECT_FALSE(showing(app, "Banner").empty());
    } else {
      // The pictures are served in these cases too, so it is the refused text alone that keeps the
      // banner hidden.
      EXPECT_TRUE(app.logged("banner.bad_package"));
      EXPECT_EQ(BannerDownloader::linkToOpen, "");
      EXPECT_EQ(showing(app, "Banner"), "");
    }
  }
}

TEST_F(RotatingBannerTest, EveryRequestCarriesItsOwnDecimalQuery) {
  server.set_routes(routes("rotating", text("app=com.example.one"), {png(0, 1), png(0, 2), png(0, 3)}));
  downloader<BannerDownloader>(app, "Banner");
  ASSERT_TRUE(app.quiet());
  // The whole request line must match. The second group is the number, with a point and perhaps an
  // exponent, so a decimal comma would fail here.
  const std::regex query(R"(GET /rotating/t\.s\.m(\.txt|_[123]\.png)\?q=(\d+(\.\d+)?(e-?\d+)?))");
  std::vector<std::string> qs;
  for (const std::string& r : server.requests()) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r, m, query)) << r;
    const double q = std::stod(m[2]);
    EXPECT_GE(q, 0);
    EXPECT_LE(q, 100);
    qs.push_back(m[2]);
  }
  // One text and three pictures, each requested once.
  ASSERT_EQ(qs.size(), 4u);
  std::sort(qs.begin(), qs.end());
  // unique() only finds equal neighbours, hence the sort; it returns the end exactly when no query
  // was repeated.
  EXPECT_EQ(std::unique(qs.begin(), qs.end()), qs.end());
}

TEST_F(RotatingBannerTest, TwoDownloadersSideBySideKeepTheirOwnStateAndReportTheirTaps) {
  const std::string first = routes("rotating", text("app=com.example.one"), {png(0, 1), png(0, 2), png(0, 3)});
  const std::string second = routes("rotating1", text("app=com.example.two"), {png(0, 4), png(0, 5), png(0, 6)});
  // Joins two JSON objects into one: the first loses its closing brace and the second its opening
  // one.
  server.set_routes(first.substr(0, first.size() - 1) + ", " + second.substr(1));
  downloader<BannerDownloader>(app, "First");
  downloader<BannerDownloader1>(app, "Second");
  auto& tap0 = app.script<banerUrl>("Tap0");
  auto& tap = app.script<_bannerURL>("Tap");
  auto& tap1 = app.script<banerUrl1>("Tap1");
  ASSERT_TRUE(app.quiet());
  app.frames(2);
  EXPECT_EQ(tap.object().tag(), "banner");
  EXPECT_EQ(BannerDownloader::appToOpen, "com.example.one");
  EXPECT_EQ(BannerDownloader1::appToOpen, "com.example.two");

  // host_call() returns the first recorded call of a method, so without clearing, the next tap's
  // checks would read the address of an earlier tap.
  app.host.clear();
  tap1.openHere();
  EXPECT_EQ(app.host_call("OpenURL"), "https://store.example/apps/details?id=com.example.two");
  EXPECT_EQ(app.host_call("callFlurry_single"), "[ Baner1: com.example.two  Link loc : 0 ] ");

  app.host.clear();
  tap0.openHere();
  EXPECT_EQ(app.host_call("OpenURL"), "https://store.example/apps/details?id=com.example.one");
  EXPECT_EQ(app.host_call("callFlurry_single"), "[ Baner0: com.example.one  Link loc : 0 ] ");

  // The first downloader's picture shown next, its own index.
  app.frames(5 * 60 + 2);
  app.host.clear();
  tap.openHere();
  EXPECT_EQ(app.host_call("callFlurry_single"), "[ Baner: " + std::to_string(BannerDownloader::bannerIndex) + " ] ");
  // The 302 frames run past one turn of 301 but not two, so the rotation has moved on once, from
  // the first picture to the second.
  EXPECT_EQ(BannerDownloader::bannerIndex, 2);
}

TEST_F(RotatingBannerTest, ChoosesOneOfItsLocationsAndSaysWhichInTheTap) {
  server.set_routes(routes("rotating", text("app=com.example.one"), {png(0, 1), png(0, 2), png(0, 3)}));
  auto& d = downloader<BannerDownloader>(app, "Banner");
  // Replaces the locations from the settings before any frame has run. The server has no route
  // under "nowhere", so that choice yields neither text nor pictures.
  d.URL_LOCATIONS = {server.base("nowhere"), server.base("rotating")};
  auto& tap = app.script<banerUrl>("Tap");
  // The seeded random numbers pick one; the other has nothing to give.
  ASSERT_TRUE(app.quiet());
  app.frames(2);
  EXPECT_EQ(d.URL_LOCATION, d.URL_LOCATIONS[static_cast<std::size_t>(BannerDownloader::randomLink)]);
  tap.openHere();
  // Holds for either pick. With location 0 no package is known, so its place in the report stays
  // empty and three spaces are left before "Link"; the tap is reported all the same.
  const std::string want = BannerDownloader::randomLink == 1 ? "[ Baner0: com.example.one  Link loc : 1 ] "
                                                             : "[ Baner0:   Link loc : 0 ] ";
  EXPECT_EQ(app.host_call("callFlurry_single"), want);
}

}  // namespace
}  // namespace gb::testing
