// prefs_on_disk_test.cpp: stored settings in a real folder: they come back
// exactly in a new process-like start, a bad or unreadable file is moved
// aside on disk, a write that cannot happen is reported, temporary files of
// killed writes are cleared, and a process killed in the middle of a flush
// leaves one whole version of the file, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "platform/common/posix_data_folder.h"
#include "scene/log.h"
#include "scene/prefs.h"

namespace {

using Values = std::map<std::string, scene::Prefs::Stored>;

Values load(const std::string& root) {
  platform::PosixDataFolder folder(root);
  scene::Prefs p;
  p.attach(&folder, nullptr);
  return p.values();
}

class PrefsOnDisk : public ::testing::Test {
 protected:
  PrefsOnDisk() : folder(platform::make_temp_data_folder()) {
    scene::log().clear();
    scene::log().set_echo(false);
  }
  std::unique_ptr<platform::PosixDataFolder> folder;
};

TEST_F(PrefsOnDisk, EveryTypeComesBackAfterARestart) {
  scene::Prefs p;
  p.attach(folder.get(), nullptr);
  p.set_int("best_score", 1234567);
  p.set_int("negative", -5);
  p.set_float("volume", 0.7f);
  p.set_float("whole", 2.0f);
  p.set_float("tiny", 1e-42f);
  p.set_string("weapon", "m1911 \"classic\"\n");
  p.set_string("replaced", "was a string");
  p.set_int("replaced", 3);
  ASSERT_TRUE(p.flush());
  Values back = load(folder->root());
  EXPECT_EQ(back, p.values());
  EXPECT_EQ(back.at("replaced"), scene::Prefs::Stored(3));
  EXPECT_EQ(back.at("whole"), scene::Prefs::Stored(2.0f));
  EXPECT_EQ(folder->list(""), std::vector<std::string>{"settings.json"});
}

TEST_F(PrefsOnDisk, ABadFileIsMovedAsideOnDisk) {
  ASSERT_TRUE(folder->write_atomic("settings.json", "{\"volume\": 0.5, \"best"));
  EXPECT_TRUE(load(folder->root()).empty());
  EXPECT_EQ(scene::log().count("prefs.damaged"), 1u);
  EXPECT_EQ(folder->list(""), std::vector<std::string>{"settings.json.corrupt-1"});
  EXPECT_EQ(folder->read("settings.json.corrupt-1"), "{\"volume\": 0.5, \"best");
}

// Something in the settings file's place that cannot be read: the start
// goes on with defaults and one clear log line, and what was there is moved
// aside, not replaced by the first save. A pipe does not hang the start.
TEST_F(PrefsOnDisk, AnUnreadableFileIsSetAsideNotReplaced) {
  const std::string root = folder->root(), file = root + "/settings.json";
  struct Case {
    const char* what;
    std::function<void()> make;
    bool as_root_too;  // root reads a file of mode 000
  } cases[] = {
      {"a dangling symlink", [&] { ASSERT_EQ(::symlink((root + "/gone").c_str(), file.c_str()), 0); }, true},
      {"a symlink loop", [&] { ASSERT_EQ(::symlink(file.c_str(), file.c_str()), 0); }, true},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, true},
      {"a folder", [&] { ASSERT_EQ(::mkdir(file.c_str(), 0700), 0); }, true},
      {"mode 000", [&] {
         ASSERT_TRUE(folder->write_atomic("settings.json", "{\"a\": 1}"));
         ASSERT_EQ(::chmod(file.c_str(), 0), 0);
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.as_root_too && ::geteuid() == 0) continue;
    scene::log().clear();
    c.make();
    EXPECT_TRUE(load(root).empty());
    EXPECT_EQ(scene::log().count("prefs.unreadable"), 1u);
    struct stat st {};
    EXPECT_NE(::lstat(file.c_str(), &st), 0) << "moved out of the way";
    EXPECT_EQ(::lstat((root + "/settings.json.corrupt-1").c_str(), &st), 0) << "kept";
    // The first save writes a good file in its place.
    platform::PosixDataFolder f(root);
    scene::Prefs p;
    p.attach(&f, nullptr);
    p.set_int("b", 2);
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(load(root), (Values{{"b", 2}}));
    ::chmod((root + "/settings.json.corrupt-1").c_str(), 0600);
    ::unlink((root + "/settings.json.corrupt-1").c_str());
    ::rmdir((root + "/settings.json.corrupt-1").c_str());
    ::unlink(file.c_str());
  }
}

// Temporary files of writes killed in the middle are removed when the folder
// is opened again; a live writer's are left alone.
TEST_F(PrefsOnDisk, TemporaryFilesOfKilledWritesAreRemoved) {
  const std::string root = folder->root();
  pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string stale = "settings.json.tmp-" + std::to_string(dead);
  const std::string live = "settings.json.tmp-" + std::to_string(::getppid());
  ASSERT_EQ(::mkdir((root + "/banners").c_str(), 0700), 0);
  for (const std::string& n : {stale, live, std::string("banners/0.png.tmp-") + std::to_string(dead)})
    std::ofstream(root + "/" + n) << "half";
  platform::PosixDataFolder again(root);
  struct stat st {};
  EXPECT_NE(::stat((root + "/" + stale).c_str(), &st), 0);
  EXPECT_NE(::stat((root + "/banners/0.png.tmp-" + std::to_string(dead)).c_str(), &st), 0);
  EXPECT_EQ(::stat((root + "/" + live).c_str(), &st), 0) << "its writer is alive";
}

TEST_F(PrefsOnDisk, AFileWhereTheFolderShouldBeSaysSo) {
  const std::string path = folder->root() + "/a-file";
  std::ofstream(path) << "x";
  scene::log().clear();
  platform::PosixDataFolder f(path);
  ASSERT_EQ(scene::log().count("data.folder_failed"), 1u);
  EXPECT_NE(scene::log().entries().back().text.find("Not a directory"), std::string::npos) << scene::log().entries().back().text;
  EXPECT_FALSE(f.write_atomic("settings.json", "{}"));
  EXPECT_EQ(scene::log().entries().back().text.find("Success"), std::string::npos) << scene::log().entries().back().text;
}

TEST_F(PrefsOnDisk, AWriteThatCannotHappenIsReported) {
  scene::Prefs p;
  p.attach(folder.get(), nullptr);
  p.set_int("a", 1);
  // A folder in the file's place: the rename over it fails, even for root.
  ASSERT_TRUE(folder->write_atomic("settings.json/blocker", "x"));
  EXPECT_FALSE(p.flush());
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(scene::log().count("prefs.write_failed"), 1u);
  ASSERT_TRUE(folder->remove("settings.json/blocker"));
  ASSERT_EQ(::rmdir((folder->root() + "/settings.json").c_str()), 0);
  EXPECT_TRUE(p.flush());
  EXPECT_EQ(load(folder->root()), (Values{{"a", 1}}));
}

// Two large stores of the same keys with other values and types.
Values version(int which) {
  Values v;
  for (int i = 0; i < 2000; ++i) {
    std::string key = "key_" + std::to_string(i);
    switch ((i + which) % 3) {
      case 0: v[key] = i * (which ? -7 : 3); break;
      case 1: v[key] = static_cast<float>(i) / (which ? 7.0f : 3.0f); break;
      default: v[key] = std::string(which ? "second version " : "first ") + std::to_string(i); break;
    }
  }
  return v;
}

// The real folder, telling the parent through a pipe as each write begins.
class SignallingFolder : public platform::PosixDataFolder {
 public:
  SignallingFolder(const std::string& root, int fd) : PosixDataFolder(root), fd_(fd) {}
  bool write_atomic(const std::string& name, std::string_view bytes) override {
    char c = 'w';
    if (::write(fd_, &c, 1) != 1) ::_exit(2);
    return PosixDataFolder::write_atomic(name, bytes);
  }

 private:
  int fd_;
};

// Child: flushes the two versions in turn until it is killed.
[[noreturn]] void flush_forever(const std::string& root, int signal_fd) {
  const Values versions[2] = {version(0), version(1)};
  SignallingFolder f(root, signal_fd);
  scene::Prefs p;
  p.attach(&f, nullptr);
  for (long n = 0;; ++n) {
    p.remove_all();
    for (const auto& [k, v] : versions[n % 2]) {
      if (auto* i = std::get_if<int>(&v)) p.set_int(k, *i);
      else if (auto* x = std::get_if<float>(&v)) p.set_float(k, *x);
      else p.set_string(k, std::get<std::string>(v));
    }
    if (!p.flush()) ::_exit(3);
  }
}

TEST_F(PrefsOnDisk, AProcessKilledDuringAFlushLeavesOneWholeVersion) {
  const Values initial{{"initial", 1}};
  const Values first = version(0), second = version(1);
  {
    scene::Prefs p;
    p.attach(folder.get(), nullptr);
    p.set_int("initial", 1);
    ASSERT_TRUE(p.flush());
  }
  std::mt19937 rng(20240611);
  int mid_write = 0;  // rounds that left a temporary file: killed inside a write
  // 24 in ./test; tools/killtest runs many more (GB_KILL_ROUNDS).
  const char* env = std::getenv("GB_KILL_ROUNDS");
  const int kRounds = env && std::atoi(env) > 0 ? std::atoi(env) : 24;
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      flush_forever(folder->root(), fds[1]);
    }
    ::close(fds[1]);
    // Let it begin a random number of writes (1..4), then a random moment
    // more: about as long as one write takes.
    int flushes = 1 + static_cast<int>(rng() % 4);
    for (int got = 0; got < flushes;) {
      char buf[8];
      ssize_t n = ::read(fds[0], buf, 1);
      ASSERT_GT(n, 0) << "the child stopped before being killed";
      got += static_cast<int>(n);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own, status " << status;

    std::string leftover = folder->root() + "/settings.json.tmp-" + std::to_string(pid);
    if (::access(leftover.c_str(), F_OK) == 0) ++mid_write;

    std::optional<std::string> text = folder->read("settings.json");
    ASSERT_TRUE(text) << "round " << round << ": the file is gone";
    auto parsed = scene::Prefs::parse(*text);
    ASSERT_TRUE(parsed) << "round " << round << ": the file does not parse (" << text->size() << " bytes)";
    EXPECT_TRUE(*parsed == first || *parsed == second || *parsed == initial)
        << "round " << round << ": " << parsed->size() << " keys, a mix of versions";
    EXPECT_EQ(folder->list(""), std::vector<std::string>{"settings.json"}) << "round " << round;
  }
  EXPECT_EQ(scene::log().count("prefs.damaged"), 0u);
  RecordProperty("rounds_killed_inside_a_write", mid_write);
  std::printf("%d of %d rounds were killed inside a write\n", mid_write, kRounds);
}

}  // namespace
