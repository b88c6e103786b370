// value_test.cpp: the text of a value: bools as "True"/"False", floats as the
// shortest text that reads back as the same float.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "scene/value.h"

namespace {

TEST(ValueToString, FormatsEachKind) {
  struct Case {
    scene::Value v;
    std::string text;
  };
  const Case cases[] = {
      {std::monostate{}, ""},
      {true, "True"},
      {false, "False"},
      {0, "0"},
      {-42, "-42"},
      {2147483647, "2147483647"},
      {1.0f, "1"},
      {1.5f, "1.5"},
      {0.1f, "0.1"},
      {-0.25f, "-0.25"},
      {100.0f, "100"},
      {1e20f, "1e+20"},
      {3.4028235e38f, "3.4028235e+38"},
      {std::string("9mm"), "9mm"},
      {std::string(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(scene::value_to_string(c.v), c.text) << "variant index " << c.v.index();
}

TEST(ValueToString, FloatsReadBackExactly) {
  // A spread of bit patterns over the whole float range, denormals included.
  int checked = 0;
  for (std::uint64_t bits = 1; bits < 0x7f800000u; bits += 0x7f800000u / 20011) {
    for (std::uint32_t sign : {0u, 0x80000000u}) {
      std::uint32_t b = static_cast<std::uint32_t>(bits) | sign;
      float f;
      std::memcpy(&f, &b, sizeof f);
      std::string s = scene::value_to_string(f);
      ASSERT_EQ(std::strtof(s.c_str(), nullptr), f) << "text " << s;
      ASSERT_EQ(s.find(','), std::string::npos);
      ++checked;
    }
  }
  EXPECT_GT(checked, 40000);
}

}  // namespace
