// prefs_test.cpp: stored settings: each type comes back from the file with its
// type and exact value, a key takes the type of its last write, a damaged
// file keeps its readable values and is kept apart, a failed write is
// reported and leaves the store dirty, and every write is an event.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "scene/data_folder.h"
#include "scene/events.h"
#include "scene/log.h"
#include "scene/prefs.h"

namespace {

using Values = std::map<std::string, scene::Prefs::Stored>;

class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() {
    scene::log().clear();
    scene::log().set_echo(false);
  }
  // A second store reading what the first one flushed, as on the next start.
  static Values reload(scene::DataFolder& folder) {
    scene::Prefs again;
    again.attach(&folder, nullptr);
    return again.values();
  }
};

float float_bits(std::uint32_t bits) {  // std::bit_cast is missing from the web build's library
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Floats that are easy to lose: not exact in decimal, whole, tiny, huge,
// denormal, negative zero, and the two whose shortest text read as a double
// and then rounded to float gives the neighbouring float.
const float kFloats[] = {0.1f,
                         1.0f,
                         -1.0f,
                         0.0f,
                         -0.0f,
                         1.0f / 3.0f,
                         16777216.0f,
                         3.4028235e38f,
                         1e-45f,
                         1.17549435e-38f,
                         123456.789f,
                         -2.5e-7f,
                         100.0f,
                         float_bits(0x15ae43fdu),
                         float_bits(0x95ae43fdu)};

TEST_F(PrefsTest, EveryTypeRoundTripsThroughTheFolderExactly) {
  scene::MemoryDataFolder folder;
  scene::Prefs p;
  p.attach(&folder, nullptr);
  p.set_int("zero", 0);
  p.set_int("min", std::numeric_limits<int>::min());
  p.set_int("max", std::numeric_limits<int>::max());
  for (std::size_t i = 0; i < std::size(kFloats); ++i) p.set_float("f" + std::to_string(i), kFloats[i]);
  p.set_string("empty", "");
  p.set_string("quotes", "say \"bang\"\\ \n\ttab");
  p.set_string("utf8", "Schie\xc3\x9f" "stand \xe2\x9c\x93");
  p.set_string("digits", "42");  // a string that looks like a number stays a string
  p.set_string("key with spaces/and:colons", "v");
  ASSERT_TRUE(p.flush());
  EXPECT_FALSE(p.dirty());

  Values back = reload(folder);
  EXPECT_EQ(back, p.values());
  for (std::size_t i = 0; i < std::size(kFloats); ++i) {
    const auto& v = back.at("f" + std::to_string(i));
    ASSERT_TRUE(std::holds_alternative<float>(v)) << "float " << kFloats[i] << " came back as another type";
    EXPECT_EQ(std::signbit(std::get<float>(v)), std::signbit(kFloats[i])) << kFloats[i];
  }
  EXPECT_TRUE(std::holds_alternative<std::string>(back.at("digits")));
  EXPECT_EQ(scene::log().errors().size(), 0u);
}

TEST_F(PrefsTest, AKeyHoldsTheTypeOfItsLastWrite) {
  scene::MemoryDataFolder folder;
  scene::Prefs p;
  p.attach(&folder, nullptr);
  p.set_int("k", 7);
  p.set_string("k", "seven");
  EXPECT_EQ(p.get_int("k", -1), -1);
  EXPECT_EQ(p.get_string("k"), "seven");
  p.set_float("k", 7.5f);
  EXPECT_EQ(p.get_string("k", "none"), "none");
  EXPECT_EQ(p.get_float("k"), 7.5f);
  ASSERT_TRUE(p.flush());
  Values back = reload(folder);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.at("k"), scene::Prefs::Stored(7.5f));
}

TEST_F(PrefsTest, ReadingAnotherTypeOrAMissingKeyGivesTheFallback) {
  scene::Prefs p;
  p.attach(nullptr, nullptr);
  p.set_int("i", 3);
  p.set_float("f", 2.0f);
  p.set_string("s", "x");
  EXPECT_EQ(p.get_int("f", 11), 11);
  EXPECT_EQ(p.get_int("s", 12), 12);
  EXPECT_EQ(p.get_int("missing", 13), 13);
  EXPECT_EQ(p.get_float("i", 1.5f), 1.5f);  // an int is not read as a float
  EXPECT_EQ(p.get_float("s", 2.5f), 2.5f);
  EXPECT_EQ(p.get_string("i", "fb"), "fb");
  EXPECT_EQ(p.get_string("f", "fb"), "fb");
  EXPECT_EQ(p.get_int("i"), 3);
  // Each key read as another type is remembered (its first such read) and logged.
  const std::map<std::string, std::string> wrong = {{"f", "an int"}, {"s", "an int"}, {"i", "a float"}};
  EXPECT_EQ(p.wrong_type_reads(), wrong);
  p.remove("i");
  EXPECT_FALSE(p.has("i"));
  p.remove_all();
  EXPECT_TRUE(p.values().empty());
}

// A damaged file: every value that can be read is kept, each one left out
// is named in one logged line, and the file itself is kept apart (each
// damaged file under a name of its own) before a clean one replaces it.
TEST_F(PrefsTest, ADamagedFileKeepsEveryReadableValueAndIsKeptApart) {
  const std::string good = "  \"weaponUnlocked19\": 1,\n  \"slider\": 10.0,\n";
  struct Case {
    std::string text;
    Values kept;
    const char* left_out;  // part of the log line
  } cases[] = {
      {"not json at all", {}, "not the JSON object"},
      {"{\"volume\": 0.5,", {}, "not the JSON object"},  // cut short on one line
      {"[1, 2, 3]", {}, "not the JSON object"},
      {"", {}, "not the JSON object"},
      {"{\n" + good + "  \"a\": true\n}\n", {{"weaponUnlocked19", 1}, {"slider", 10.0f}}, "\"a\": true or false"},
      {"{\n" + good + "  \"a\": null\n}\n", {{"weaponUnlocked19", 1}, {"slider", 10.0f}}, "\"a\": null"},
      {"{\n" + good + "  \"a\": [1, {\"b\": 2}]\n}\n", {{"weaponUnlocked19", 1}, {"slider", 10.0f}}, "\"a\": an array"},
      {"{\n" + good + "  \"a\": {}\n}\n", {{"weaponUnlocked19", 1}, {"slider", 10.0f}}, "\"a\": an object"},
      {"{\n" + good + "  \"a\": 2147483648\n}\n", {{"weaponUnlocked19", 1}, {"slider", 10.0f}}, "out of range"},
      {"{\n" + good + "  \"a\": -2147483649\n}\n", {{"weaponUnlocked19", 1}, {"slider", 10.0f}}, "out of range"},
      {"{\n" + good + "  \"a\": 1e39\n}\n", {{"weaponUnlocked19", 1}, {"slider", 10.0f}}, "no float holds"},
      {"{\n" + good + "  \"a\": NaN\n}\n", {{"weaponUnlocked19", 1}, {"slider", 10.0f}}, "line 4"},
      {"{\n" + good + "  \"a\": \"\xff\xfe\"\n}\n", {{"weaponUnlocked19", 1}, {"slider", 10.0f}}, "line 4"},
      {"{\n" + good + "  \"a\": \"\\ud800\"\n}\n", {{"weaponUnlocked19", 1}, {"slider", 10.0f}}, "line 4"},
      {"{\n" + good + "  \"a\": 3,\n  \"b\": 4", {{"weaponUnlocked19", 1}, {"slider", 10.0f}, {"a", 3}, {"b", 4}},
       "not the JSON object"},  // cut off by a crash of an older writer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    scene::log().clear();
    scene::MemoryDataFolder folder;
    ASSERT_TRUE(folder.write_atomic(scene::Prefs::kFileName, c.text));
    ASSERT_TRUE(folder.write_atomic("settings.json.corrupt-1", "an older damaged file"));
    scene::Prefs p;
    p.attach(&folder, nullptr);
    EXPECT_EQ(p.values(), c.kept);
    EXPECT_EQ(folder.read("settings.json.corrupt-1"), "an older damaged file") << "never overwritten";
    EXPECT_EQ(folder.read("settings.json.corrupt-2"), c.text);
    ASSERT_EQ(scene::log().count("prefs.damaged"), 1u);
    const std::string line = scene::log().entries().back().text;
    EXPECT_NE(line.find(c.left_out), std::string::npos) << line;
    EXPECT_NE(line.find("settings.json.corrupt-2"), std::string::npos) << line;
    // The store carries on, and its next flush writes a clean file.
    p.set_int("z", 1);
    ASSERT_TRUE(p.flush());
    Values expected = c.kept;
    expected["z"] = 1;
    EXPECT_EQ(reload(folder), expected);
  }
}

TEST_F(PrefsTest, AFileLargerThanAnyStoreWritesIsSetAside) {
  scene::MemoryDataFolder folder;
  const std::string huge = "{\"a\": \"" + std::string(scene::Prefs::kMaxFileBytes, 'x') + "\"}";
  ASSERT_TRUE(folder.write_atomic(scene::Prefs::kFileName, huge));
  scene::Prefs p;
  p.attach(&folder, nullptr);
  EXPECT_TRUE(p.values().empty());
  EXPECT_EQ(scene::log().count("prefs.damaged"), 1u);
  EXPECT_FALSE(folder.exists(scene::Prefs::kFileName));
  EXPECT_EQ(folder.read("settings.json.corrupt-1"), huge);
}

TEST_F(PrefsTest, OnlyTheNewestDamagedCopiesStay) {
  scene::MemoryDataFolder folder;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(folder.write_atomic(scene::Prefs::kFileName, "damaged " + std::to_string(i)));
    scene::Prefs p;
    p.attach(&folder, nullptr);
  }
  std::vector<std::string> copies;
  for (const std::string& f : folder.list(""))
    if (f.rfind("settings.json.corrupt-", 0) == 0) copies.push_back(f);
  EXPECT_EQ(copies.size(), scene::Prefs::kMaxDamagedCopies);
  EXPECT_EQ(folder.read("settings.json.corrupt-8"), "damaged 7");
  EXPECT_FALSE(folder.exists("settings.json.corrupt-3"));
}

TEST_F(PrefsTest, NoFileMeansAnEmptyStoreWithoutComplaint) {
  scene::MemoryDataFolder folder;
  scene::Prefs p;
  p.attach(&folder, nullptr);
  EXPECT_TRUE(p.values().empty());
  EXPECT_FALSE(p.dirty());
  EXPECT_TRUE(scene::log().entries().empty());
  EXPECT_TRUE(folder.list("").empty());
}

// A folder whose writes can be made to fail; counts writes and syncs.
class FlakyFolder : public scene::MemoryDataFolder {
 public:
  bool write_atomic(const std::string& name, std::string_view bytes) override {
    ++writes;
    return !failing && scene::MemoryDataFolder::write_atomic(name, bytes);
  }
  void sync() override { ++syncs; }
  bool failing = false;
  int writes = 0;
  int syncs = 0;
};

TEST_F(PrefsTest, AFailedWriteIsReportedAndTheStoreStaysDirty) {
  FlakyFolder folder;
  scene::Prefs p;
  p.attach(&folder, nullptr);
  p.set_int("best", 99);
  folder.failing = true;
  EXPECT_FALSE(p.flush());
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(scene::log().count("prefs.write_failed"), 1u);
  EXPECT_EQ(folder.syncs, 0);
  EXPECT_FALSE(folder.exists(scene::Prefs::kFileName));

  folder.failing = false;
  EXPECT_TRUE(p.flush());
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(folder.writes, 2);
  EXPECT_EQ(folder.syncs, 1);
  EXPECT_EQ(reload(folder), (Values{{"best", 99}}));
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefusedSoTheFileStaysValid) {
  scene::MemoryDataFolder folder;
  scene::Prefs p;
  p.attach(&folder, nullptr);
  p.set_float("f", 1.0f);
  p.set_float("f", std::numeric_limits<float>::infinity());
  p.set_float("g", std::nanf(""));
  EXPECT_EQ(p.get_float("f"), 1.0f);
  EXPECT_FALSE(p.has("g"));
  EXPECT_EQ(scene::log().count("prefs.not_finite"), 2u);
  ASSERT_TRUE(p.flush());
  EXPECT_EQ(reload(folder), (Values{{"f", 1.0f}}));
}

TEST_F(PrefsTest, EveryWriteIsAPrefsEvent) {
  scene::EventLog events;
  events.record(true);
  scene::Prefs p;
  p.attach(nullptr, &events);
  p.set_int("ammo", 12);
  p.set_float("volume", 0.1f);
  p.set_float("one", 1.0f);
  p.set_string("name", "Model \"9\"");
  p.remove("ammo");
  p.remove("never_set");
  auto got = events.of("prefs");
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0]->to_json(), R"({"frame":0,"time":0,"kind":"prefs","key":"ammo","value":12})");
  EXPECT_EQ(got[1]->to_json(), R"({"frame":0,"time":0,"kind":"prefs","key":"volume","value":0.1})");
  EXPECT_EQ(got[2]->to_json(), R"({"frame":0,"time":0,"kind":"prefs","key":"one","value":1.0})");
  EXPECT_EQ(got[3]->to_json(), R"({"frame":0,"time":0,"kind":"prefs","key":"name","value":"Model \"9\""})");
  EXPECT_EQ(got[4]->to_json(), R"({"frame":0,"time":0,"kind":"prefs","key":"ammo","value":null})");
}

TEST_F(PrefsTest, FileTextReadsBackAndWholeFloatsKeepAPoint) {
  Values v{{"a", 1}, {"b", 0.5f}, {"c", std::string("x")}};
  EXPECT_EQ(scene::Prefs::parse(scene::Prefs::serialize(v)), v);
  EXPECT_EQ(scene::Prefs::parse(scene::Prefs::serialize({})), Values{});
  // A whole-number float keeps a point so that it reads back as a float.
  EXPECT_NE(scene::Prefs::serialize({{"f", 3.0f}}).find("3.0"), std::string::npos);
  EXPECT_FALSE(scene::Prefs::parse("{\"a\": {\"b\": 1}}"));
}

}  // namespace
