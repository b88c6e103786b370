// text_geometry_test.cpp: what the renderer computes without GL: UTF-8
// decoding, the radial fill's outline, and the glyph atlas's coverage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/font.h"
#include "render/ui_painter.h"

namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<char32_t> expected;
};

const Utf8Case kUtf8[] = {
    {"ASCII", "Ab1", {U'A', U'b', U'1'}},
    {"two bytes", "\xC3\xA4\xC3\xBC", {0xE4, 0xFC}},                // äü
    {"three bytes", "\xE2\x80\x94x", {0x2014, U'x'}},               // —x
    {"four bytes", "\xF0\x9F\x94\xAB", {0x1F52B}},
    {"lone continuation byte", "\x80z", {0xFFFD, U'z'}},
    {"cut short at the end", "a\xE2\x80", {U'a', 0xFFFD, 0xFFFD}},  // each byte replaced on its own
    {"overlong form", "\xC0\xAF", {0xFFFD, 0xFFFD}},
    {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
    {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    {"bad second byte", "\xC3(", {0xFFFD, U'('}},
};

TEST(Utf8, Decoding) {
  for (const Utf8Case& c : kUtf8) {
    SCOPED_TRACE(c.name);
    std::vector<char32_t> got;
    // The loop has no step of its own: next_codepoint takes i by reference and moves it past the
    // bytes it used. It has to move at least one byte even on bad input, or this would never end.
    // For "\x80z" the first call yields 0xFFFD and leaves i at 1, the second yields z.
    for (std::size_t i = 0; i < c.bytes.size();) got.push_back(render::Font::next_codepoint(c.bytes, i));
    EXPECT_EQ(got, c.expected);
  }
}

// Area of the fan's polygon in the square [-1, 1]^2 (area 4).
float fan_area(const scene::Vec2* p, int n) {
  float a = 0;
  // Triangles share p[0]; fewer than three points give 0. Taking each absolute value makes the
  // winding direction irrelevant.
  for (int i = 1; i + 1 < n; ++i) {
    scene::Vec2 u = p[i] - p[0], v = p[i + 1] - p[0];
    a += std::fabs(u.x * v.y - u.y * v.x) / 2;
  }
  return a;
}

TEST(RadialFill, CoversItsShareOfTheSquare) {
  // Measured by angle in the square, so each quarter is one quadrant and an
  // eighth reaches the top-right corner.
  for (float amount : {0.05f, 0.125f, 0.25f, 0.3f, 0.5f, 0.625f, 0.75f, 0.9f, 1.0f}) {
    SCOPED_TRACE(amount);
    scene::Vec2 p[7];
    int n = render::radial_fill_fan(amount, p);
    ASSERT_GE(n, 3);
    const float expected = 4 * amount;
    // Area is proportional to the amount only where the edge meets a corner or the middle of a
    // side, at multiples of an eighth. At 0.05 the angle is 18 degrees and the area tan(18°) / 2,
    // about 0.16, not 0.2.
    if (amount == 0.125f || amount == 0.25f || amount == 0.5f || amount == 0.625f || amount == 0.75f || amount == 1.0f)
      EXPECT_NEAR(fan_area(p, n), expected, 1e-4f);
    else
      EXPECT_GT(fan_area(p, n), 0.0f);
    for (int i = 0; i < n; ++i) {
      EXPECT_LE(std::fabs(p[i].x), 1.0f + 1e-5f);
      EXPECT_LE(std::fabs(p[i].y), 1.0f + 1e-5f);
    }
  }
  scene::Vec2 p[7];
  EXPECT_EQ(render::radial_fill_fan(0, p), 0);
  EXPECT_EQ(render::radial_fill_fan(-1, p), 0);
}

TEST(RadialFill, GrowsWithTheAmount) {
  float last = 0;
  for (int i = 1; i <= 40; ++i) {
    scene::Vec2 p[7];
    int n = render::radial_fill_fan(i / 40.0f, p);
    float a = fan_area(p, n);
    // Strict growth also covers the amounts between eighths, whose exact area the test above
    // leaves open.
    EXPECT_GT(a, last) << i;
    last = a;
  }
}

TEST(FontAtlas, HoldsLatin1AndTheExtraSigns) {
  render::Font font;
  // Fatal on failure, because an unloaded font returns null glyphs and the checks below
  // dereference them.
  ASSERT_TRUE(font.load(std::string(GB_BUILD_DIR) + "/resources/fonts/DejaVuSans.ttf"));
  for (char32_t c = 0x20; c <= 0x7E; ++c) EXPECT_TRUE(font.has_glyph(c)) << static_cast<int>(c);
  // Starts at 0xA0 because 0x7F to 0x9F are control codes.
  for (char32_t c = 0xA0; c <= 0xFF; ++c) EXPECT_TRUE(font.has_glyph(c)) << static_cast<int>(c);
  for (char32_t c : {0x2014, 0x2013, 0x2026, 0x20AC, 0x2192, 0x2713}) EXPECT_TRUE(font.has_glyph(c)) << static_cast<int>(c);
  EXPECT_FALSE(font.has_glyph(0x6F22));
  // Compares pointers: a missing character shares the very entry of the question mark.
  EXPECT_EQ(font.glyph(0x6F22), font.glyph(U'?'));
  // Glyph rectangles lie inside the atlas and do not overlap: spot-check two.
  const render::Glyph* a = font.glyph(U'A');
  const render::Glyph* w = font.glyph(U'W');
  EXPECT_TRUE(a->visible && w->visible);
  // Two rectangles are apart if one ends before the other starts on either axis; touching edges
  // pass.
  EXPECT_TRUE(a->u1 <= w->u0 || w->u1 <= a->u0 || a->v1 <= w->v0 || w->v1 <= a->v0);
  EXPECT_FALSE(font.glyph(U' ')->visible);
  EXPECT_GT(font.glyph(U' ')->advance, 0);
  EXPECT_LT(font.kerning(*font.glyph(U'A'), *font.glyph(U'V')), 0) << "DejaVu Sans kerns AV";
}

TEST(FontAtlas, MissingFileIsLoggedNotFatal) {
  render::Font font;
  EXPECT_FALSE(font.load("/nonexistent/DejaVuSans.ttf"));
  EXPECT_FALSE(font.loaded());
  // Without a loaded font there is no question mark to fall back to, so callers must expect null.
  EXPECT_EQ(font.glyph(U'A'), nullptr);
}

}  // namespace
