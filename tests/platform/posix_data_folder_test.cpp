// posix_data_folder_test.cpp: the data folder on disk: files replaced whole,
// sub-folders made on demand, no temporary file left or listed, unsafe names
// refused, failures reported, temporary folders cleaned up, and the default
// location following the XDG rules.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/common/posix_data_folder.h"
#include "scene/log.h"

namespace {

using platform::PosixDataFolder;

// stat() follows symlinks, and a path that does not exist gives false, so the same helper can show
// that a folder was made and, later, that it is gone.
bool is_dir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What is really in a folder (list() would hide temporary files).
std::vector<std::string> names_on_disk(const std::string& dir) {
  // A folder that cannot be opened gives an empty list, the same as an empty one.
  std::vector<std::string> out;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d))
      if (std::string n = e->d_name; n != "." && n != "..") out.push_back(n);
    ::closedir(d);
  }
  // readdir() promises no order, so the names are sorted to compare with fixed lists.
  std::sort(out.begin(), out.end());
  return out;
}

// Gives each test a fresh temporary folder and a quiet, empty log. The folder is made before the
// log is cleared, so the counts that tests check hold nothing from its creation.
class PosixFolderTest : public ::testing::Test {
 protected:
  PosixFolderTest() : folder(platform::make_temp_data_folder()) {
    scene::log().clear();
    scene::log().set_echo(false);
  }
  std::unique_ptr<PosixDataFolder> folder;
};

TEST_F(PosixFolderTest, WritesReplaceWholeFilesAndLeaveNoTemporaryFile) {
  ASSERT_TRUE(folder && folder->usable());
  EXPECT_FALSE(folder->read("settings.json"));
  ASSERT_TRUE(folder->write_atomic("settings.json", std::string(100000, 'a')));
  // The length is given because the text has a NUL inside: 5 + 1 + 3 = 9 bytes, where a plain
  // literal would stop at 5. Being far shorter than the 100000 bytes before it, it also shows that
  // no old tail survives.
  ASSERT_TRUE(folder->write_atomic("settings.json", std::string("short\0bin", 9)));
  EXPECT_EQ(folder->read("settings.json"), std::string("short\0bin", 9));
  ASSERT_TRUE(folder->write_atomic("empty", ""));
  // An empty file reads as an empty string, which differs from the no-value result of a missing
  // file above.
  EXPECT_EQ(folder->read("empty"), "");
  EXPECT_EQ(names_on_disk(folder->root()), (std::vector<std::string>{"empty", "settings.json"}));
}

TEST_F(PosixFolderTest, SubFoldersAreMadeOnDemandAndListedApart) {
  ASSERT_TRUE(folder->write_atomic("banners/0.png", "b0"));
  ASSERT_TRUE(folder->write_atomic("banners/old/7.png", "b7"));
  ASSERT_TRUE(folder->write_atomic("top.txt", "t"));
  EXPECT_TRUE(is_dir(folder->root() + "/banners/old"));
  EXPECT_EQ(folder->read("banners/old/7.png"), "b7");
  EXPECT_EQ(folder->list(""), std::vector<std::string>{"top.txt"});  // folders are not files
  EXPECT_EQ(folder->list("banners"), std::vector<std::string>{"0.png"});
  EXPECT_TRUE(folder->exists("banners/0.png"));
  EXPECT_FALSE(folder->exists("banners"));
  EXPECT_TRUE(folder->remove("banners/0.png"));
  // The second removal finds nothing and must say so.
  EXPECT_FALSE(folder->remove("banners/0.png"));
  // banners still holds the folder old, which does not count as a file.
  EXPECT_TRUE(folder->list("banners").empty());
}

TEST_F(PosixFolderTest, LeftoversOfInterruptedWritesAreNotListed) {
  ASSERT_TRUE(folder->write_atomic("settings.json", "{}"));
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before list()
  // runs.
  std::ofstream(folder->root() + "/settings.json.tmp-4242") << "{\"half";
  std::ofstream(folder->root() + "/notes.tmp-draft") << "kept";  // not a leftover: no pid
  EXPECT_EQ(folder->list(""), (std::vector<std::string>{"notes.tmp-draft", "settings.json"}));
}

TEST_F(PosixFolderTest, UnsafeNamesAreRefusedAndLogged) {
  // A sibling of the root: for a root /tmp/abc this is /tmp/abc-outside.txt, reached by the name
  // ../abc-outside.txt.
  const std::string outside = folder->root() + "-outside.txt";
  for (const std::string& name : {"../" + outside.substr(outside.rfind('/') + 1), std::string("/tmp/x.txt"),
                                 std::string("a/../../b"), std::string("")}) {
    // Cleared for each name, so an earlier name's log lines cannot satisfy this one's check.
    scene::log().clear();
    EXPECT_FALSE(folder->write_atomic(name, "x")) << name;
    EXPECT_FALSE(folder->read(name)) << name;
    EXPECT_FALSE(folder->remove(name)) << name;
    EXPECT_GE(scene::log().count("data.unsafe_name"), 1u) << name;
  }
  // access() must fail here: the write through ../ made no file beside the root.
  EXPECT_NE(::access(outside.c_str(), F_OK), 0);
}

TEST_F(PosixFolderTest, WriteFailuresAreReported) {
  // Root can write anywhere: make the failures out of the folder's shape.
  ASSERT_TRUE(folder->write_atomic("file", "f"));
  ASSERT_TRUE(folder->write_atomic("dir/inner", "i"));
  EXPECT_FALSE(folder->write_atomic("file/below", "x"));  // a file where a folder must be
  EXPECT_FALSE(folder->write_atomic("dir", "x"));         // a folder where the file must be
  // One line for each of the two failed writes; the two good ones before them add none.
  EXPECT_EQ(scene::log().count("data.write_failed"), 2u);
  EXPECT_EQ(folder->read("file"), "f");
  EXPECT_EQ(folder->read("dir/inner"), "i");
  // Looks at the disk itself, because list() would not show a temporary file left by a failed
  // write.
  EXPECT_EQ(names_on_disk(folder->root()), (std::vector<std::string>{"dir", "file"}));
  EXPECT_EQ(names_on_disk(folder->root() + "/dir"), std::vector<std::string>{"inner"});
}

TEST(PosixDataFolder, MakesItsFolderWithParentsAndTemporaryOnesGoAway) {
  // Declared outside the block so the path can still be checked once the folder's owner is
  // destroyed.
  std::string root;
  {
    auto tmp = platform::make_temp_data_folder();
    ASSERT_TRUE(tmp);
    root = tmp->root();
    PosixDataFolder deep(root + "/a/b/c/");
    EXPECT_TRUE(deep.usable());
    // The slash at the end of the given path is dropped.
    EXPECT_EQ(deep.root(), root + "/a/b/c");
    EXPECT_TRUE(deep.write_atomic("x/y.txt", "y"));
    EXPECT_TRUE(is_dir(root + "/a/b/c/x"));
  }
  EXPECT_FALSE(is_dir(root));  // removed with everything in it
}

TEST(PosixDataFolder, TemporaryFoldersAreFreshAndUnderTmpdir) {
  auto a = platform::make_temp_data_folder();
  auto b = platform::make_temp_data_folder();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->root(), b->root());
  EXPECT_TRUE(a->list("").empty());

  const char* old = std::getenv("TMPDIR");
  // Copied, since the pointer from getenv() may no longer hold the old value after setenv().
  std::string saved = old ? old : "";
  ::setenv("TMPDIR", a->root().c_str(), 1);
  auto inner = platform::make_temp_data_folder();
  // Restored before the next assertion, which could otherwise leave the test early with TMPDIR
  // still changed.
  if (old) ::setenv("TMPDIR", saved.c_str(), 1); else ::unsetenv("TMPDIR");
  ASSERT_TRUE(inner);
  // rfind() with position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(inner->root().rfind(a->root() + "/gunbench-", 0), 0u) << inner->root();
}

TEST(PosixDataFolder, DefaultPathFollowsTheXdgRules) {
  struct Case {
    const char* xdg;   // null: unset
    const char* home;
    std::string want;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, so those rows give the path under HOME.
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/gunbench"},
      {nullptr, "/home/p", "/home/p/.local/share/gunbench"},
      {"", "/home/p", "/home/p/.local/share/gunbench"},
      {"relative/dir", "/home/p", "/home/p/.local/share/gunbench"},  // ignored, as the XDG rules say
  };
  // The optional keeps an unset variable apart from one set to an empty string, so restore can
  // bring back either state.
  auto save = [](const char* n) { const char* v = std::getenv(n); return v ? std::optional<std::string>(v) : std::nullopt; };
  auto restore = [](const char* n, const std::optional<std::string>& v) {
    if (v) ::setenv(n, v->c_str(), 1); else ::unsetenv(n);
  };
  auto xdg = save("XDG_DATA_HOME"), home = save("HOME");
  for (const Case& c : cases) {
    if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1); else ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.home, 1);
    // EXPECT rather than ASSERT, so a wrong row does not skip the other rows or the restoring
    // below.
    EXPECT_EQ(platform::default_data_folder_path(), c.want) << (c.xdg ? c.xdg : "(unset)");
  }
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
