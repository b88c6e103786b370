// prefs_test.cpp: stored settings: each type comes back from the file with its
// type and exact value, a key takes the type of its last write, a file that
// cannot be read is moved aside and logged, a failed write is reported and
// leaves the store dirty, and every write is an event.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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

TEST_F(PrefsTest, AFileThatCannotBeReadIsMovedAsideAndLogged) {
  const std::string bad[] = {
      "not json at all",
      "{\"volume\": 0.5,",           // cut short by a crash of an older writer
      "[1, 2, 3]",                   // not an object
      "{\"a\": true}",               // a type the store does not hold
      "{\"a\": null}",
      "{\"a\": [1]}",
      "{\"a\": 2147483648}",         // over int
      "{\"a\": -2147483649}",
      "{\"a\": 1e300}",              // over float
      "{\"a\": 3.5e38}",
      "",
  };
  for (const std::string& text : bad) {
    scene::log().clear();
    scene::MemoryDataFolder folder;
    ASSERT_TRUE(folder.write_atomic(scene::Prefs::kFileName, text));
    scene::Prefs p;
    p.attach(&folder, nullptr);
    EXPECT_TRUE(p.values().empty()) << text;
    EXPECT_EQ(folder.read("settings.json.corrupt"), text) << text;
    EXPECT_FALSE(folder.exists(scene::Prefs::kFileName)) << text;
    EXPECT_EQ(scene::log().count("prefs.corrupt"), 1u) << text;
    // The store carries on and writes a good file again.
    p.set_int("a", 1);
    ASSERT_TRUE(p.flush());
    EXPECT_EQ(reload(folder), (Values{{"a", 1}})) << text;
  }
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
