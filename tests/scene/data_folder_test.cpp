// data_folder_test.cpp: the name check every data folder applies, and the
// in-memory folder (read, replace, remove, list by sub-folder).
#include <gtest/gtest.h>

#include "scene/data_folder.h"
#include "scene/log.h"

namespace {

TEST(SafeName, AcceptsPlainRelativeNamesOnly) {
  struct Case {
    std::string name;
    bool safe;
  };
  // The rule works on whole segments between slashes: an empty, "." or ".." segment is refused,
  // while "a..b" passes because its dots are only part of a segment. A backslash or a NUL is
  // refused wherever it stands. The NUL case gives its length, since building the string from the
  // bare literal would stop at "a", a safe name.
  const Case cases[] = {
      {"settings.json", true},
      {"banners/0.png", true},
      {"a/b/c.txt", true},
      {"..hidden", true},          // a name that merely starts with dots
      {"a..b", true},
      {"%2e%2e/x", true},          // nothing is decoded: a literal name
      {".config", true},
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {".", false},
      {"../settings.json", false},
      {"a/../../b", false},
      {"a/./b", false},
      {"a/..", false},
      {"a//b", false},
      {"a/", false},
      {"a\\..\\b", false},
      {"dir\\file", false},
      {std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(scene::is_safe_name(c.name), c.safe) << "name: \"" << c.name << "\"";
}

TEST(MemoryDataFolder, ReadsReplacesRemovesAndListsBySubFolder) {
  scene::MemoryDataFolder f;
  EXPECT_FALSE(f.read("settings.json"));
  EXPECT_FALSE(f.exists("settings.json"));

  ASSERT_TRUE(f.write_atomic("settings.json", "one"));
  // Replaces "one". The explicit length of 3 keeps the NUL and the "o" after it, so the read below
  // also proves that contents aren't cut at a NUL.
  ASSERT_TRUE(f.write_atomic("settings.json", std::string("t\0o", 3)));
  ASSERT_TRUE(f.write_atomic("banners/1.png", "b1"));
  ASSERT_TRUE(f.write_atomic("banners/0.png", "b0"));
  ASSERT_TRUE(f.write_atomic("banners/old/9.png", "b9"));
  EXPECT_EQ(f.read("settings.json"), std::string("t\0o", 3));
  EXPECT_TRUE(f.exists("banners/0.png"));

  // Listing isn't recursive and gives names relative to the folder, in sorted order: 1.png was
  // written before 0.png but comes second.
  EXPECT_EQ(f.list(""), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(f.list("banners"), (std::vector<std::string>{"0.png", "1.png"}));
  EXPECT_EQ(f.list("banners/old"), std::vector<std::string>{"9.png"});
  // A folder has to match as a whole segment; sharing the first letters of "banners" isn't enough.
  EXPECT_TRUE(f.list("bann").empty());

  EXPECT_TRUE(f.remove("banners/0.png"));
  EXPECT_FALSE(f.remove("banners/0.png"));
  EXPECT_FALSE(f.exists("banners/0.png"));
  EXPECT_EQ(f.list("banners"), std::vector<std::string>{"1.png"});
}

TEST(MemoryDataFolder, RefusesUnsafeNamesAndLogsThem) {
  // The log isn't owned by this test, so earlier entries must go before the count of 2 can mean
  // these two writes.
  scene::log().clear();
  scene::log().set_echo(false);
  scene::MemoryDataFolder f;
  EXPECT_FALSE(f.write_atomic("../escape.txt", "x"));
  EXPECT_FALSE(f.write_atomic("/abs.txt", "x"));
  EXPECT_EQ(scene::log().count("data.unsafe_name"), 2u);
  EXPECT_TRUE(f.list("").empty());
}

}  // namespace
