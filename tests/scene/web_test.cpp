// web_test.cpp: web GETs. "file:" addresses read only names inside the data
// folder (a table of addresses that try to leave it), every answer is handed
// over at the next pump() and not before, whatever thread it came from, body
// limits hold, and a routine awaiting a request resumes once it is done.
#include <gtest/gtest.h>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "scene/data_folder.h"
#include "scene/log.h"
#include "scene/web.h"
#include "scene_test_support.h"

namespace {

// A memory folder that says it lives at a disk path, as the desktop one does.
class RootedFolder : public scene::MemoryDataFolder {
 public:
  std::string root() const override { return "/home/player/.local/share/gunbench"; }
};

class WebTest : public ::testing::Test {
 protected:
  WebTest() {
    scene::log().clear();
    scene::log().set_echo(false);
    folder.write_atomic("list.txt", "glock\nm1911\n");
    folder.write_atomic("banners/0.png", "PNGDATA");
    folder.write_atomic("%2e%2e/odd", "literal");
    web.set_data_folder(&folder);
  }
  // Starts a GET and completes it with one pump.
  scene::WebRequest fetch(const std::string& url, std::size_t max_bytes = scene::Web::kDefaultMaxBytes) {
    scene::WebRequest r = web.get(url, max_bytes);
    EXPECT_FALSE(r.done()) << url << ": answered before pump()";
    web.pump();
    EXPECT_TRUE(r.done()) << url;
    return r;
  }
  RootedFolder folder;
  scene::Web web;
};

TEST_F(WebTest, FileAddressesReadOnlyInsideTheDataFolder) {
  const std::string root = "/home/player/.local/share/gunbench";
  struct Case {
    std::string url;
    const char* body;  // null: must fail
    bool refused;      // failed as outside the data folder (and logged)
  };
  const Case cases[] = {
      {"file://" + root + "/list.txt", "glock\nm1911\n", false},
      {"file:" + root + "/list.txt", "glock\nm1911\n", false},
      {"FILE://" + root + "/list.txt", "glock\nm1911\n", false},
      {"file://" + root + "//banners///0.png", "PNGDATA", false},
      {"file:///" + root + "/banners/0.png", "PNGDATA", false},
      {"file://" + root + "/%2e%2e/odd", "literal", false},  // read as the literal name
      {"file://" + root + "/missing.txt", nullptr, false},
      {"file://" + root + "/%2e%2e/list.txt", nullptr, false},  // no such literal name
      {"file://" + root + "/../gunbench/list.txt", nullptr, true},
      {"file://" + root + "/banners/../list.txt", nullptr, true},
      {"file://" + root + "/./list.txt", nullptr, true},
      {"file://" + root + "/banners/..", nullptr, true},
      {"file://" + root + "/banners\\..\\list.txt", nullptr, true},
      {"file://" + root + "/banners/", nullptr, true},
      {"file://" + root, nullptr, true},
      {"file://" + root + "/", nullptr, true},
      {"file://" + root + "-other/list.txt", nullptr, true},
      {"file:///home/player/.local/share/list.txt", nullptr, true},
      {"file:///etc/passwd", nullptr, true},
      {"file://localhost/etc/passwd", nullptr, true},
      {"file:list.txt", nullptr, true},
      {"file:../list.txt", nullptr, true},
      {"file:", nullptr, true},
  };
  for (const Case& c : cases) {
    scene::log().clear();
    scene::WebRequest r = fetch(c.url);
    if (c.body) {
      EXPECT_TRUE(r.ok()) << c.url << ": " << r.error();
      EXPECT_EQ(r.text(), c.body) << c.url;
    } else {
      EXPECT_FALSE(r.ok()) << c.url;
      EXPECT_TRUE(r.text().empty()) << c.url;
      EXPECT_EQ(r.error() == "file address outside the data folder", c.refused) << c.url << ": " << r.error();
    }
    EXPECT_EQ(scene::log().count("web.file_refused"), c.refused ? 1u : 0u) << c.url;
  }
}

TEST_F(WebTest, WithoutADataFolderEveryFileAddressIsRefused) {
  web.set_data_folder(nullptr);
  scene::WebRequest r = fetch("file:///home/player/.local/share/gunbench/list.txt");
  EXPECT_EQ(r.error(), "file address outside the data folder");
}

TEST_F(WebTest, AnswersWaitForThePumpAndCountAsInFlight) {
  scene::FakeTransport net;
  net.answer_text("http://127.0.0.1:8080/list.txt", "a\nb\n");
  web.set_transport(&net);
  scene::WebRequest a = web.get("http://127.0.0.1:8080/list.txt");
  scene::WebRequest b = web.get("file:///home/player/.local/share/gunbench/list.txt");
  scene::WebRequest c = web.get("http://127.0.0.1:8080/unknown");
  // The fake answered at once, the file was read at once: still not done.
  EXPECT_FALSE(a.done() || b.done() || c.done());
  EXPECT_EQ(web.in_flight(), 3u);
  web.pump();
  EXPECT_EQ(web.in_flight(), 0u);
  EXPECT_TRUE(a.ok());
  EXPECT_EQ(a.text(), "a\nb\n");
  EXPECT_EQ(a.status(), 200);
  EXPECT_TRUE(b.ok());
  EXPECT_FALSE(c.ok());
  EXPECT_EQ(c.error(), "no canned answer for http://127.0.0.1:8080/unknown");
  EXPECT_EQ(net.requested(),
            (std::vector<std::string>{"http://127.0.0.1:8080/list.txt", "http://127.0.0.1:8080/unknown"}));
}

TEST_F(WebTest, CannedFailuresKeepTheirStatusAndTheLatestAnswerWins) {
  scene::FakeTransport net;
  net.answer("http://h/x", {false, 404, "HTTP status 404", "gone"});
  net.answer_text("http://h/y", "old");
  net.answer_text("http://h/y", "new");
  web.set_transport(&net);
  scene::WebRequest x = fetch("http://h/x");
  EXPECT_FALSE(x.ok());
  EXPECT_EQ(x.status(), 404);
  EXPECT_EQ(x.error(), "HTTP status 404");
  EXPECT_EQ(fetch("http://h/y").text(), "new");
}

TEST_F(WebTest, NoTransportFailsNetworkAddresses) {
  scene::WebRequest r = fetch("http://127.0.0.1:8080/list.txt");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "no network transport");
}

TEST_F(WebTest, BodiesOverTheLimitFail) {
  scene::FakeTransport net;
  net.answer_text("http://h/big", std::string(100, 'x'));
  net.answer_text("http://h/fits", std::string(10, 'x'));
  web.set_transport(&net);
  scene::WebRequest big = fetch("http://h/big", 99);
  EXPECT_FALSE(big.ok());
  EXPECT_EQ(big.error(), "response larger than 99 bytes");
  EXPECT_TRUE(big.text().empty());
  EXPECT_TRUE(fetch("http://h/fits", 10).ok());
  scene::WebRequest file = fetch("file:///home/player/.local/share/gunbench/list.txt", 4);
  EXPECT_EQ(file.error(), "response larger than 4 bytes");
  EXPECT_TRUE(fetch("file:///home/player/.local/share/gunbench/list.txt", 12).ok());
}

// Keeps the callbacks, to answer later from wherever the test likes.
class HoldingTransport : public scene::HttpTransport {
 public:
  void get(const std::string& url, std::size_t, std::function<void(scene::WebResult)> done) override {
    held.emplace_back(url, std::move(done));
  }
  std::vector<std::pair<std::string, std::function<void(scene::WebResult)>>> held;
};

#ifndef __EMSCRIPTEN__  // the web build's tests run without threads
TEST_F(WebTest, AnswersFromOtherThreadsAreHandedOverByPump) {
  HoldingTransport net;
  web.set_transport(&net);
  std::vector<scene::WebRequest> rs;
  for (int i = 0; i < 16; ++i) rs.push_back(web.get("http://h/" + std::to_string(i)));
  // Each answer from a thread of its own, as libcurl's worker would.
  std::vector<std::thread> threads;
  for (auto& [url, done] : net.held)
    threads.emplace_back([url = url, done = done] { done({true, 200, "", "from " + url}); });
  for (auto& t : threads) t.join();
  for (auto& r : rs) EXPECT_FALSE(r.done());  // every answer is in, none applied yet
  web.pump();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(rs[static_cast<std::size_t>(i)].text(), "from http://h/" + std::to_string(i));
}
#endif

TEST_F(WebTest, AnAnswerAfterTheWebIsGoneIsDropped) {
  HoldingTransport net;
  scene::WebRequest r;
  {
    scene::Web gone;
    gone.set_transport(&net);
    r = gone.get("http://h/late");
  }
  ASSERT_EQ(net.held.size(), 1u);
  net.held[0].second({true, 200, "", "late"});  // must not touch the destroyed Web
  EXPECT_FALSE(r.done());
}

class WebAwait : public scene_test::WorldTest {};

scene::Routine await_request(scene::World& w, std::string url, std::vector<std::string>& log) {
  scene::WebRequest r = w.web().get(url);
  log.push_back("asked at " + std::to_string(w.time().frame));
  co_await r;
  log.push_back("resumed at " + std::to_string(w.time().frame) + ": " + r.text());
}

TEST_F(WebAwait, ARoutineResumesInTheFrameTheAnswerIsHandedOver) {
  scene::FakeTransport net;
  net.answer_text("http://127.0.0.1:8080/list.txt", "ok");
  world.web().set_transport(&net);
  auto& owner = world.add_script<scene_test::Owner>(world.create("owner"));
  std::vector<std::string> log;
  frames(1);
  owner.start_routine(await_request(world, "http://127.0.0.1:8080/list.txt", log));
  ASSERT_EQ(log, std::vector<std::string>{"asked at 1"});
  // Frame 2: the input step pumps the answer in; the routine step resumes.
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"asked at 1", "resumed at 2: ok"}));
}

TEST_F(WebAwait, AwaitingARequestThatWasNeverStartedDoesNotHang) {
  auto& owner = world.add_script<scene_test::Owner>(world.create("owner"));
  bool resumed = false;
  auto body = [](bool& flag) -> scene::Routine {
    scene::WebRequest never;
    co_await never;
    flag = true;
  };
  owner.start_routine(body(resumed));
  frames(2);
  EXPECT_TRUE(resumed);
}

}  // namespace
