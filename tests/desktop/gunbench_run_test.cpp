// gunbench_run_test.cpp: the desktop game itself (build/<preset>/src/gunbench)
// in its real window, on SDL's offscreen video driver (or under Xvfb when that
// cannot open a window): screenshots compared with reviewed expected images,
// the shot found in the sound written by SDL's disk audio driver, and the
// stored settings written to the XDG data home, also when the game is stopped
// with SIGTERM.
//
// Screenshots are compared exactly unless kTolerances lists the image with
// its reason. On a mismatch the actual image is kept beside a copy of the
// expected one in <build>/tests/desktop/screenshots/. GB_UPDATE_SCREENSHOTS=1
// writes the actual images over the expected ones in the source tree (review
// them before committing).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "scene/image.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kSource = GB_SOURCE_DIR;
const fs::path kBuild = GB_BUILD_DIR;
const fs::path kGunbench = kBuild / "src" / "gunbench";
const fs::path kExpected = kSource / "tests" / "desktop" / "expected";
const fs::path kKept = kBuild / "tests" / "desktop" / "screenshots";

// Images compared with a tolerance, and why. Every other image must match exactly.
struct Tolerance {
  const char* image;
  int channel;     // largest difference of one colour channel (0..255)
  double pixels;   // share of pixels that may differ at all (0..1)
  const char* reason;
};
const std::vector<Tolerance> kTolerances = {
    // The smoke and the ejected cases are particles whose sprites sit in the
    // shared atlas; filtered at their edges they pick up the neighbouring
    // padding, so a repacked atlas (every new sprite moves others) can change
    // a few edge pixels by one level. Seen: 8 pixels by 1.
    {"demo_two_shots", 2, 0.001, "particle edges sampled next to atlas padding"},
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Outcome {
  int code = -1;        // exit code; -1 when it did not exit normally
  std::string out, err;  // standard output and error
};

class Process {
 public:
  // Starts `argv` with the environment plus `env` ("NAME=value"; "NAME=" unsets).
  Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, const fs::path& dir) {
    out_ = dir / "stdout";
    err_ = dir / "stderr";
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      std::string name = v.substr(0, v.find('='));
      if (!env.count(name)) vars.push_back(v);
    }
    for (const auto& [k, v] : env)
      if (!v.empty()) vars.push_back(k + "=" + v);
    std::vector<char*> envp, args;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> a = argv;
    for (auto& s : a) args.push_back(s.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawnp(&pid_, args[0], &fa, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
  }
  ~Process() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      wait();
    }
  }
  bool started() const { return pid_ > 0; }
  void signal(int sig) const {
    if (pid_ > 0) kill(pid_, sig);
  }
  Outcome wait() {
    Outcome r;
    if (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) r.code = WEXITSTATUS(status);
      pid_ = -1;
    }
    r.out = read_file(out_);
    r.err = read_file(err_);
    return r;
  }
  std::string out_so_far() const { return read_file(out_); }

 private:
  pid_t pid_ = -1;
  fs::path out_, err_;
};

// A fresh folder for one run's files.
fs::path temp_dir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("gb_desktop_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// How a window is made here: the offscreen driver, or Xvfb when that fails.
struct Video {
  std::vector<std::string> prefix;  // e.g. xvfb-run -a -s ...
  std::map<std::string, std::string> env;
  std::string why_none;  // not empty: no window can be made here
};

// GB_TEST_VIDEO=xvfb goes straight to Xvfb.
const Video& video() {
  static const Video v = [] {
    Video xvfb{{"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"}, {{"SDL_VIDEODRIVER", "x11"}}, ""};
    const char* wanted = std::getenv("GB_TEST_VIDEO");
    std::string why = "GB_TEST_VIDEO asks for Xvfb";
    if (!wanted || std::string(wanted) != "xvfb") {
      Video offscreen{{}, {{"SDL_VIDEODRIVER", "offscreen"}}, ""};
      fs::path dir = temp_dir("probe");
      std::map<std::string, std::string> env = offscreen.env;
      env["SDL_AUDIODRIVER"] = "dummy";
      env["XDG_DATA_HOME"] = (dir / "data").string();
      Process p({kGunbench.string(), "--frames", "1", "--no-sound", "--scene", "demo"}, env, dir);
      Outcome r = p.wait();
      fs::remove_all(dir);
      if (r.code == 0) return offscreen;
      why = "the offscreen video driver failed (" + r.err + ")";
    }
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) xvfb.why_none = why + " and xvfb-run is not installed";
    return xvfb;
  }();
  return v;
}

// Runs gunbench with `args` in the window video() gives, sound as `audio`
// says ("dummy" by default), the data home in `dir`.
Outcome gunbench(const std::vector<std::string>& args, const fs::path& dir, std::map<std::string, std::string> env = {}) {
  const Video& v = video();
  std::vector<std::string> argv = v.prefix;
  argv.push_back(kGunbench.string());
  argv.insert(argv.end(), args.begin(), args.end());
  for (const auto& [k, val] : v.env) env.emplace(k, val);
  env.emplace("SDL_AUDIODRIVER", "dummy");
  env.emplace("XDG_DATA_HOME", (dir / "data").string());
  Process p(argv, env, dir);
  return p.wait();
}

std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

// Compares a screenshot with its expected image; keeps both on a mismatch.
void expect_matches(const std::string& name, const fs::path& actual_file) {
  const fs::path expected_file = kExpected / (name + ".png");
  if (const char* u = std::getenv("GB_UPDATE_SCREENSHOTS"); u && std::string(u) == "1") {
    fs::copy_file(actual_file, expected_file, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << expected_file << "; review it before committing";
  }
  auto keep = [&] {
    fs::create_directories(kKept);
    fs::copy_file(actual_file, kKept / (name + ".actual.png"), fs::copy_options::overwrite_existing);
    if (fs::exists(expected_file))
      fs::copy_file(expected_file, kKept / (name + ".expected.png"), fs::copy_options::overwrite_existing);
    return "kept as " + (kKept / (name + ".actual.png")).string() + " beside " + name + ".expected.png";
  };
  std::string error;
  auto actual = scene::decode_image(read_file(actual_file), 8192, 8192, &error);
  ASSERT_TRUE(actual) << "the screenshot is no picture: " << error;
  auto expected = scene::decode_image(read_file(expected_file), 8192, 8192, &error);
  ASSERT_TRUE(expected) << "no expected image " << expected_file << " (" << error << "); " << keep();
  ASSERT_EQ(actual->width, expected->width) << keep();
  ASSERT_EQ(actual->height, expected->height) << keep();

  Tolerance tol{name.c_str(), 0, 0, "exact"};
  for (const Tolerance& t : kTolerances)
    if (name == t.image) tol = t;
  long differing = 0;
  int worst = 0;
  for (std::size_t i = 0; i < actual->rgba.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(actual->rgba[i + c]) - int(expected->rgba[i + c])));
    if (d > 0) ++differing;
    worst = std::max(worst, d);
  }
  const double share = double(differing) / double(actual->rgba.size() / 4);
  const bool ok = worst <= tol.channel && share <= tol.pixels;
  EXPECT_TRUE(ok) << name << ": " << differing << " pixels differ (" << share * 100 << "%), by up to " << worst
                  << " (allowed: " << tol.channel << ", " << tol.pixels * 100 << "%: " << tol.reason << "); "
                  << keep();
}

class Gunbench : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kGunbench)) << kGunbench;
    if (!video().why_none.empty()) GTEST_SKIP() << video().why_none;
  }
};

TEST_F(Gunbench, ScreenshotsMatchTheReviewedImages) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> in_output;  // parts of lines the run must print
  };
  const std::string smoke = (kSource / "tests" / "desktop" / "smoke.scn").string();
  const std::vector<Case> cases = {
      {"demo_30_frames", {"--scene", "demo", "--frames", "30"}, {}},
      {"demo_two_shots", {"--script", smoke}, {"\"clip\":\"shot_9mm_", "\"text\":\"4/6\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path dir = temp_dir(c.name);
    fs::path shot = dir / "shot.png";
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--screenshot", shot.string()});
    Outcome r = gunbench(args, dir);
    ASSERT_EQ(r.code, 0) << r.err;
    for (const std::string& part : c.in_output) EXPECT_FALSE(lines_with(r.out, part).empty()) << part;
    expect_matches(c.name, shot);
    fs::remove_all(dir);
  }
}

TEST_F(Gunbench, TheShotIsInTheSoundOfTheDiskAudioDriver) {
  fs::path dir = temp_dir("disk_audio");
  fs::path raw = dir / "out.raw";
  const std::string scenario = (kSource / "tests" / "desktop" / "shot.scn").string();
  Outcome r = gunbench({"--script", scenario}, dir, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(lines_with(r.out, "\"kind\":\"sound\"").size(), 1u) << r.out;
  EXPECT_FALSE(lines_with(r.out, "\"clip\":\"shot_9mm_").empty()) << r.out;

  // The device plays 32-bit floats, two channels, 44100 frames a second.
  std::string bytes = read_file(raw);
  ASSERT_GT(bytes.size(), 0u);
  ASSERT_EQ(bytes.size() % 8, 0u);
  std::vector<float> s(bytes.size() / 4);
  std::memcpy(s.data(), bytes.data(), bytes.size());
  const std::size_t frames = s.size() / 2;
  constexpr double kRate = 44100;
  constexpr float kAudible = 0.02f;
  std::size_t onset = frames;
  for (std::size_t i = 0; i < frames && onset == frames; ++i)
    if (std::fabs(s[2 * i]) >= kAudible || std::fabs(s[2 * i + 1]) >= kAudible) onset = i;
  ASSERT_LT(onset, frames) << "no sound above " << kAudible << " in " << frames / kRate << " s";
  // Frames are paced to real time, so a second of game time before the tap
  // is at least a second of sound: the sound is the shot, not the scene's start.
  EXPECT_GE(onset / kRate, 1.0);
  float peak = 0;
  for (std::size_t i = onset; i < std::min(frames, onset + std::size_t(kRate / 10)); ++i)
    peak = std::max({peak, std::fabs(s[2 * i]), std::fabs(s[2 * i + 1])});
  EXPECT_GT(peak, 0.2f) << "a shot is loud";
  for (float v : s) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0f) << "the limiter keeps the sum in range";
  fs::remove_all(dir);
}

TEST_F(Gunbench, StoredSettingsAreWrittenToTheXdgDataHomeWhenTheGameIsStopped) {
  // The settings demo stores settings as it starts and again after a second
  // (the settings panel's save pass: "slider" among them).
  struct Case {
    const char* what;
    bool sigterm;  // stopped as a desktop stops a program, or after --frames
  };
  for (const Case c : {Case{"after --frames", false}, Case{"by SIGTERM", true}}) {
    SCOPED_TRACE(c.what);
    const Video& v = video();
    if (c.sigterm && !v.prefix.empty()) GTEST_SKIP() << "under xvfb-run the game is not our child to signal";
    fs::path dir = temp_dir("xdg");
    const fs::path settings = dir / "data" / "gunbench" / "settings.json";
    std::vector<std::string> argv = v.prefix;
    argv.insert(argv.end(), {kGunbench.string(), "--scene", "settings_demo", "--events", "--no-sound"});
    if (!c.sigterm) argv.insert(argv.end(), {"--frames", "90"});
    std::map<std::string, std::string> env = v.env;
    env["SDL_AUDIODRIVER"] = "dummy";
    env["XDG_DATA_HOME"] = (dir / "data").string();
    Process p(argv, env, dir);
    ASSERT_TRUE(p.started());
    if (c.sigterm) {
      // Stopped once the save pass has stored the slider (it prints the event).
      for (int i = 0; i < 6000 && p.out_so_far().find("\"key\":\"slider\"") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      p.signal(SIGTERM);
    }
    Outcome r = p.wait();
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> slider = lines_with(r.out, "\"key\":\"slider\"");
    ASSERT_FALSE(slider.empty()) << r.out;
    ASSERT_TRUE(fs::exists(settings)) << r.err;
    std::string stored = read_file(settings);
    EXPECT_NE(stored.find("\"slider\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"checkKontrole\""), std::string::npos) << stored;
    fs::remove_all(dir);
  }
}

}  // namespace
