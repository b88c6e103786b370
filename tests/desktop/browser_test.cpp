// browser_test.cpp: which addresses go to the browser, and that one that does
// reaches xdg-open as a single argument, untouched by any shell (a stand-in
// xdg-open on PATH writes down the arguments it got).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/sdl/browser.h"
#include "scene/log.h"

namespace {

namespace fs = std::filesystem;
using platform::sdl::browser_url_allowed;

TEST(BrowserUrl, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.org/", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/Path?q=1#top", true},
      {"https://user@example.org:8443/x", true},
      {"https://example.org/a;b&c|d$(e)`f`", true},  // odd but harmless: never seen by a shell
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"mailto:someone@example.org", false},
      {"example.org", false},
      {"-https://example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://user@/x", false},
      {"https://exa mple.org/", false},
      {"https://example.org/\n--help", false},
      {"https://example.org/\x7f", false},
      {"https://ex\xc3\xa4mple.org/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(browser_url_allowed(c.url, &why), c.allowed) << c.url;
    EXPECT_EQ(why.empty(), c.allowed) << c.url << ": " << why;
  }
}

class OpenInBrowser : public ::testing::Test {
 protected:
  OpenInBrowser() {
    dir = fs::temp_directory_path() / ("gb_browser_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    record = dir / "args";
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << record.string() << ".tmp\n"
           << "mv " << record.string() << ".tmp " << record.string() << "\n";
    script.close();
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    old_path = path ? path : "";
    ::setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);
    scene::log().clear();
    scene::log().set_echo(false);
  }
  ~OpenInBrowser() override {
    ::setenv("PATH", old_path.c_str(), 1);
    platform::sdl::reap_browser_processes();
    fs::remove_all(dir);
    scene::log().set_echo(true);
  }
  // What the stand-in got, one argument a line; waits for it to have run.
  std::string recorded() {
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir, record;
  std::string old_path;
};

TEST_F(OpenInBrowser, TheAddressIsOneArgumentThatNoShellReads) {
  const std::string url = "https://example.org/a;touch${IFS}" + (dir / "pwned").string() + "&b=$(id)|`id`";
  ASSERT_TRUE(platform::sdl::open_in_browser(url));
  EXPECT_EQ(recorded(), url + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_TRUE(scene::log().has("desktop.url_opened"));
}

TEST_F(OpenInBrowser, ARefusedAddressStartsNothing) {
  EXPECT_FALSE(platform::sdl::open_in_browser("file:///etc/passwd"));
  EXPECT_TRUE(scene::log().has("desktop.url_refused"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(record));
}

}  // namespace
