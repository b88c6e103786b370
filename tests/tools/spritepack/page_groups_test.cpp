// Tests of the sprite tool's page groups (tools/spritepack/page_groups.h):
// which group a sprite falls in, the groups file's errors, natural name
// order, and that the game's loading screen draws from one group.
#include "spritepack/page_groups.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace gb::spritepack {
namespace {

// Runs small JSON tables and the real asset files through PageGroups, then compares the answers
// with fixed expectations. Inline text goes to parse, whose second argument is the name that error
// messages start with; files go through load. Lookups then use group_of, which tries an exact
// sprite name, then the longest listed folder, then falls back to the sprite's own folder. The
// comparator natural_less is checked apart from the groups, and the last test joins both sides by
// looking up each sprite name found in a scene.
TEST(PageGroups, SpriteNameThenLongestFolderThenOwnFolder) {
  // A trailing slash makes an entry a folder; without one it matches only that exact name. The
  // "comment" key may hold a plain string, though other groups must be lists.
  const PageGroups g = PageGroups::parse(R"({"groups": {
      "comment": "ignored",
      "loading": ["menus/background", "scene_gun/Guns/8"],
      "stage": ["stage/", "weapons/generic_fx/"],
      "fx_special": ["weapons/generic_fx/flash/"]}})", "test");
  const struct {
    const char* sprite;
    const char* group;
  } cases[] = {
      {"menus/background", "loading"},            // named
      {"menus/icon_play", "menus"},               // its folder
      {"scene_gun/Guns/8", "loading"},
      {"scene_gun/Guns/18", "scene_gun/Guns"},    // not a prefix match on names
      {"stage/bench", "stage"},
      {"stage/rain/drop", "stage"},               // below a listed folder
      {"weapons/generic_fx/case_9mm", "stage"},
      {"weapons/generic_fx/flash/star_1", "fx_special"},  // the longer folder
      {"weapons/M4A1/slide", "weapons/M4A1"},
      {"stagecoach/wheel", "stagecoach"},         // "stage/" is not "stagecoach/"
      {"loose", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(g.group_of(c.sprite), c.group) << c.sprite;
  EXPECT_EQ(PageGroups().group_of("weapons/M4A1/slide"), "weapons/M4A1");
  EXPECT_TRUE(g.page_sizes().empty());
  // Sizes are keyed by group name, and that group may be a sprite's own folder that "groups" never
  // lists.
  EXPECT_EQ(PageGroups::parse(R"({"groups": {}, "page_sizes": {"scene_gun/Guns": 1024}})", "t").page_sizes().at("scene_gun/Guns"),
            1024);
}

TEST(PageGroups, RefusesMalformedFiles) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{", "not JSON"},
      {R"({"groups": []})", "wants {\"groups\""},
      {R"({"groups": {"a": "menus/"}})", "group \"a\" is not a list"},
      {R"({"groups": {"a": ["menus/", 3]}})", "not a sprite or folder name"},
      {R"({"groups": {"a": [""]}})", "not a sprite or folder name"},
      {R"({"groups": {"a": ["menus/x"], "b": ["menus/x"]}})", "\"menus/x\" is in group \"a\" and in \"b\""},
      {R"({"groups": {}, "page_sizes": [1024]})", "\"page_sizes\" wants"},
      {R"({"groups": {}, "page_sizes": {"a": 0}})", "page size of group \"a\" is not a whole number"},
      {R"({"groups": {}, "page_sizes": {"a": "1024"}})", "page size of group \"a\" is not a whole number"},
  };
  // Only std::runtime_error is caught, so a JSON library exception escaping parse would end the
  // test instead of matching a row.
  for (const auto& c : cases) {
    try {
      PageGroups::parse(c.text, "groups.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // Searching backwards from position 0 can only match at the start, so this checks the
      // prefix.
      EXPECT_EQ(std::string(e.what()).rfind("groups.json: ", 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(PageGroups::load("/nonexistent/groups.json"), std::runtime_error);
}

TEST(PageGroups, NaturalOrderPutsNumbersInTheirOrder) {
  std::vector<std::string> names = {"Guns/10", "Guns/AK_007", "Guns/2", "Guns/0", "Guns/1", "Guns/26",
                                    "Menu/01", "Menu/001", "Menu/1", "Menu/000", "a10b2", "a10b10", "a9"};
  std::sort(names.begin(), names.end(), natural_less);
  // Digit runs compare by value, so 9 precedes 10; equal values put fewer leading zeros first: 1,
  // 01, 001.
  const std::vector<std::string> expected = {"Guns/0", "Guns/1", "Guns/2", "Guns/10", "Guns/26", "Guns/AK_007",
                                             "Menu/000", "Menu/1", "Menu/01", "Menu/001", "a9", "a10b2", "a10b10"};
  EXPECT_EQ(names, expected);
  // std::sort needs a strict ordering, in which no name is less than itself.
  for (const std::string& n : names) EXPECT_FALSE(natural_less(n, n)) << n;
}

// Every sprite the loading scene draws is in one group, so the first frame
// waits for one small page.
TEST(PageGroups, TheLoadingScreenDrawsFromOneGroup) {
  const PageGroups g = PageGroups::load(GB_SPRITES_DIR "/atlas_groups.json");
  std::ifstream in(GB_SCENES_DIR "/loading.json");
  ASSERT_TRUE(in);
  const nlohmann::json scene = nlohmann::json::parse(in);
  std::set<std::string> groups, sprites;
  // A std::function captured by reference lets the lambda call itself at any nesting depth.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "sprite" && it->is_string()) {
          sprites.insert(it->get<std::string>());
          groups.insert(g.group_of(it->get<std::string>()));
        }
        walk(*it);
      }
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  walk(scene);
  // Separates a scene where no sprite was found from one whose sprites span several groups.
  EXPECT_FALSE(sprites.empty());
  EXPECT_EQ(groups.size(), 1u) << "the loading scene's sprites fall in " << groups.size() << " groups";
}

}  // namespace
}  // namespace gb::spritepack
