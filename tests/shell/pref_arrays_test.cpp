// pref_arrays_test.cpp: the stored-array encoding, byte for byte against
// hand-made values, and what a reader makes of damaged ones.
#include "shell/pref_arrays.h"

#include <gtest/gtest.h>

#include <climits>

#include "scene/log.h"
#include "scene/prefs.h"

namespace gb {
namespace {

using pref_arrays::Bytes;

// Sends hand-made arrays through the encoders and back, then gives the decoders broken text, where
// each case must yield an empty array and exactly one log entry. A valid array can be empty too,
// so the log is what tells the two apart. That log is shared state: the fixture empties and
// silences it before each test, and the loops over damaged cases empty it again per case. The last
// test takes the encoding through scene::Prefs.
class PrefArrays : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::log().clear();
    scene::log().set_echo(false);
  }
  void TearDown() override { scene::log().set_echo(true); }
};

// ---- writing ----------------------------------------------------------------

struct BoolCase {
  const char* what;
  std::vector<bool> values;
  Bytes bytes;
  const char* text;
};

// The layout is the type byte 2, a four-byte little-endian count, then eight entries to a byte
// from bit 0 up. Nine true entries need two bytes, 0xff and 0x01; the count is what tells them
// from sixteen entries.
TEST_F(PrefArrays, BoolArraysEncodeByteForByte) {
  const std::vector<BoolCase> cases = {
      {"empty", {}, {2, 0, 0, 0, 0}, "AgAAAAA="},
      {"one true", {true}, {2, 1, 0, 0, 0, 0x01}, "AgEAAAAB"},
      {"bits least significant first", {false, true, true}, {2, 3, 0, 0, 0, 0x06}, "AgMAAAAG"},
      {"a full byte", {true, false, false, false, false, false, false, true}, {2, 8, 0, 0, 0, 0x81}, "AggAAACB"},
      {"ninth entry opens a byte", std::vector<bool>(9, true), {2, 9, 0, 0, 0, 0xff, 0x01}, "AgkAAAD/AQ=="},
      {"the 20 toggles with 0 and 16 on",
       [] {
         std::vector<bool> v(20, false);
         // Entry 16 falls in byte 16 / 8 = 2 at bit 16 % 8 = 0, so the bytes of bits are 0x01,
         // 0x00, 0x01.
         v[0] = v[16] = true;
         return v;
       }(),
       {2, 20, 0, 0, 0, 0x01, 0x00, 0x01},
       "AhQAAAABAAE="},
  };
  for (const BoolCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pref_arrays::bool_array_bytes(c.values), c.bytes);
    EXPECT_EQ(pref_arrays::encode_bool_array(c.values), c.text);
    EXPECT_EQ(pref_arrays::decode_bool_array("k", c.text), c.values);
  }
  EXPECT_TRUE(scene::log().entries().empty());
}

struct IntCase {
  const char* what;
  std::vector<int> values;
  Bytes bytes;
  const char* text;
};

// The layout is the type byte 1, then four little-endian bytes per element in two's complement.
// There is no count, so the length follows from the number of bytes.
TEST_F(PrefArrays, IntArraysEncodeByteForByte) {
  const std::vector<IntCase> cases = {
      {"zero", {0}, {1, 0, 0, 0, 0}, "AQAAAAA="},
      {"one and minus one", {1, -1}, {1, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}, "AQEAAAD/////"},
      {"little-endian", {26, 256}, {1, 26, 0, 0, 0, 0, 1, 0, 0}, "ARoAAAAAAQAA"},
      {"smallest int", {INT_MIN}, {1, 0, 0, 0, 0x80}, "AQAAAIA="},
      {"largest int", {INT_MAX}, {1, 0xff, 0xff, 0xff, 0x7f}, "Af///38="},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pref_arrays::int_array_bytes(c.values), c.bytes);
    EXPECT_EQ(pref_arrays::encode_int_array(c.values), c.text);
    EXPECT_EQ(pref_arrays::decode_int_array("k", c.text), c.values);
  }
  // An empty int array is the type byte alone.
  EXPECT_EQ(pref_arrays::int_array_bytes({}), Bytes{1});
  // Kept out of the table because it does not come back silently: decode_int_array reads this same
  // text as empty but logs it as corrupt, as the damaged cases below show.
  EXPECT_EQ(pref_arrays::encode_int_array({}), "AQ==");
  EXPECT_TRUE(scene::log().entries().empty());
}

// The texts up to "foobar" cover each length modulo 3, hence zero, one and two padding signs. The
// last two values bring in '/' and '+'.
TEST_F(PrefArrays, Base64IsTheStandardAlphabetWithPadding) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
      {"\xfb\xef", "++8="},
  };
  for (const auto& [plain, text] : cases) {
    SCOPED_TRACE(text);
    Bytes bytes(plain.begin(), plain.end());
    EXPECT_EQ(pref_arrays::base64_encode(bytes), text);
    auto back = pref_arrays::base64_decode(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, bytes);
  }
}

TEST_F(PrefArrays, Base64RefusesWhatIsNotBase64) {
  // Padding may only end the whole text, so "Zg==Zg==", two valid encodings in a row, is refused.
  // So are the URL-safe signs '-' and '_'.
  for (const char* text : {"Zg=", "Zg", "Z===", "Zg=a", "Zm=v", "Zm9v!A==", "-_8=", "Zg==Zg==", "===="}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(pref_arrays::base64_decode(text).has_value());
  }
  // White space inside is skipped.
  auto spaced = pref_arrays::base64_decode(" Zm9v\r\nYmFy\n");
  ASSERT_TRUE(spaced.has_value());
  EXPECT_EQ(std::string(spaced->begin(), spaced->end()), "foobar");
}

// ---- reading damaged values -----------------------------------------------------

struct Damaged {
  const char* what;
  const char* text;
  const char* log_id;
  const char* message;
};

// Type and size are both checked. "AgA=" holds two bytes, less than the five of type and count; a
// count of 9 needs two bytes of bits and finds one. The count 2^32 - 1 guards the rounding up to
// bytes: in 32 bits, adding 7 wraps to 6, and 6 / 8 = 0 bytes would seem to fit.
TEST_F(PrefArrays, DamagedBoolArraysReadEmptyAndAreLogged) {
  const std::vector<Damaged> cases = {
      {"not Base64", "!!!!", pref_arrays::kLogCorrupt, "Corrupt preference file for checkKontrole"},
      {"missing padding", "AgAAAA", pref_arrays::kLogCorrupt, "Corrupt preference file for checkKontrole"},
      {"empty text", "", pref_arrays::kLogCorrupt, "Corrupt preference file for checkKontrole"},
      {"two bytes", "AgA=", pref_arrays::kLogCorrupt, "Corrupt preference file for checkKontrole"},
      {"an int array", "AQAAAAA=", pref_arrays::kLogNotBool, "checkKontrole is not a boolean array"},
      {"count 9 with one byte of bits", "AgkAAAD/", pref_arrays::kLogCorrupt,
       "Corrupt preference file for checkKontrole"},
      {"count 2^32 - 1 with no bits", "Av////8=", pref_arrays::kLogCorrupt,
       "Corrupt preference file for checkKontrole"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.what);
    scene::log().clear();
    EXPECT_TRUE(pref_arrays::decode_bool_array("checkKontrole", c.text).empty());
    ASSERT_EQ(scene::log().entries().size(), 1u);
    EXPECT_EQ(scene::log().entries()[0].id, c.log_id);
    EXPECT_EQ(scene::log().entries()[0].text, c.message);
  }
}

// Unlike the bool reader, this one reports a wrong type byte as plain corruption. "AQAAAAAH"
// carries five bytes after the type, one whole element and one stray byte, and the whole element
// is dropped too.
TEST_F(PrefArrays, DamagedIntArraysReadEmptyAndAreLogged) {
  const std::vector<Damaged> cases = {
      {"not Base64", "@@@@", pref_arrays::kLogCorrupt, "Corrupt preference file for vr_Oruzja"},
      {"shorter than 5 bytes", "AQ==", pref_arrays::kLogCorrupt, "Corrupt preference file for vr_Oruzja"},
      {"a bool array", "AgAAAAA=", pref_arrays::kLogCorrupt, "Corrupt preference file for vr_Oruzja"},
      {"a partial element", "AQAAAAAH", pref_arrays::kLogCorrupt, "Corrupt preference file for vr_Oruzja"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.what);
    scene::log().clear();
    EXPECT_TRUE(pref_arrays::decode_int_array("vr_Oruzja", c.text).empty());
    ASSERT_EQ(scene::log().entries().size(), 1u);
    EXPECT_EQ(scene::log().entries()[0].id, c.log_id);
    EXPECT_EQ(scene::log().entries()[0].text, c.message);
  }
}

// Surplus bytes are tolerated, whereas too few for the count make the value corrupt.
TEST_F(PrefArrays, BoolArrayReadsOnlyTheCountedBits) {
  // Two bytes of set bits but a count of 1: one entry, nothing logged.
  EXPECT_EQ(pref_arrays::decode_bool_array("k", "AgEAAAD//w=="), std::vector<bool>{true});
  EXPECT_TRUE(scene::log().entries().empty());
}

// ---- the store ----------------------------------------------------------------

TEST_F(PrefArrays, ReadingWithADefault) {
  scene::Prefs prefs;
  // Absent: the default size of the default value.
  EXPECT_EQ(pref_arrays::get_bool_array(prefs, "b", true, 3), std::vector<bool>(3, true));
  EXPECT_EQ(pref_arrays::get_int_array(prefs, "i", 1, 27), std::vector<int>(27, 1));
  // Present: the stored array, whatever its length.
  pref_arrays::set_bool_array(prefs, "b", {false, true});
  pref_arrays::set_int_array(prefs, "i", {5, 6, 7});
  EXPECT_EQ(prefs.get_string("b"), "AgIAAAAC");
  EXPECT_EQ(pref_arrays::get_bool_array(prefs, "b", true, 3), (std::vector<bool>{false, true}));
  EXPECT_EQ(pref_arrays::get_int_array(prefs, "i", 1, 27), (std::vector<int>{5, 6, 7}));
  // Present but stored as another kind of value: unreadable, so empty.
  prefs.set_int("b", 3);
  // The default stands in only for an absent key, so a caller must be ready for an empty array
  // even when it passes a size.
  EXPECT_TRUE(pref_arrays::get_bool_array(prefs, "b", true, 3).empty());
  EXPECT_EQ(scene::log().count(pref_arrays::kLogCorrupt), 1u);
}

}  // namespace
}  // namespace gb
