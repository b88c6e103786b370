// ui_draw_test.cpp: the UI canvases over the world: image rectangles and their
// fill amounts, opacity, canvas order, and text (placement, alignment, line
// breaks, size, characters beyond ASCII), checked on pixels.
#include <gtest/gtest.h>

#include <climits>

#include "render_fixture.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"

namespace render_test {
namespace {

using scene::Vec2;

// Canvas at its reference resolution (scale 1): canvas units are pixels.
class UiDraw : public RenderTest {
 protected:
  UiDraw() { add_main_camera(); }

  scene::Canvas& add_canvas(const std::string& name, Vec2 reference = {kW, kH}) {
    scene::GameObject& o = world.create(name);
    auto& c = o.add<scene::Canvas>();
    c.reference_resolution = reference;
    return c;
  }
  // A child rectangle of `size` centred on the canvas (screen rows 70..110
  // and columns 110..210 for 100 x 40).
  scene::GameObject& add_rect(scene::Canvas& canvas, const std::string& name, Vec2 size = {100, 40}) {
    scene::GameObject& o = world.create(name, &canvas.object());
    scene::RectLayout& r = o.make_rect();
    r.size_delta = size;
    return o;
  }
  scene::UiImage& add_image(scene::Canvas& canvas, const std::string& name, Vec2 size = {100, 40}) {
    return add_rect(canvas, name, size).add<scene::UiImage>();
  }
  scene::Text& add_text(scene::Canvas& canvas, const std::string& text, scene::Text::Align align, float font_size = 24,
                        Vec2 size = {300, 100}) {
    auto& t = add_rect(canvas, "text", size).add<scene::Text>();
    t.set_text(text);
    t.align = align;
    t.font_size = font_size;
    return t;
  }
};

// Points inside the 100 x 40 rectangle, one per quarter, and two outside it.
const Px kTopLeft{135, 80}, kTopRight{185, 80}, kBottomLeft{135, 100}, kBottomRight{185, 100};
const Px kLeftOut{105, 90}, kRightOut{215, 90};

struct FillCase {
  const char* name;
  scene::UiImage::Fill method;
  float amount;
  bool top_left, top_right, bottom_left, bottom_right;
};

const FillCase kFills[] = {
    {"no fill ignores the amount", scene::UiImage::Fill::none, 0.3f, true, true, true, true},
    {"horizontal half: the left half", scene::UiImage::Fill::horizontal, 0.5f, true, false, true, false},
    {"horizontal zero: nothing", scene::UiImage::Fill::horizontal, 0, false, false, false, false},
    {"vertical half: the bottom half", scene::UiImage::Fill::vertical, 0.5f, false, false, true, true},
    {"radial quarter: top right, from the top clockwise", scene::UiImage::Fill::radial, 0.25f, false, true, false, false},
    {"radial half: the right half", scene::UiImage::Fill::radial, 0.5f, false, true, false, true},
    {"radial three quarters", scene::UiImage::Fill::radial, 0.75f, false, true, true, true},
    {"radial full", scene::UiImage::Fill::radial, 1, true, true, true, true},
};

TEST_F(UiDraw, ImageFills) {
  scene::Canvas& canvas = add_canvas("Canvas");
  for (const FillCase& c : kFills) {
    SCOPED_TRACE(c.name);
    scene::UiImage& img = add_image(canvas, c.name);
    img.fill_method = c.method;
    img.fill_amount = c.amount;
    scene::Image frame = draw();
    write_png(frame, std::string("fill ") + c.name);
    EXPECT_EQ(pixel(frame, kTopLeft.x, kTopLeft.y), c.top_left ? kWhite : kBackground) << "top left";
    EXPECT_EQ(pixel(frame, kTopRight.x, kTopRight.y), c.top_right ? kWhite : kBackground) << "top right";
    EXPECT_EQ(pixel(frame, kBottomLeft.x, kBottomLeft.y), c.bottom_left ? kWhite : kBackground) << "bottom left";
    EXPECT_EQ(pixel(frame, kBottomRight.x, kBottomRight.y), c.bottom_right ? kWhite : kBackground) << "bottom right";
    EXPECT_EQ(pixel(frame, kLeftOut.x, kLeftOut.y), kBackground);
    EXPECT_EQ(pixel(frame, kRightOut.x, kRightOut.y), kBackground);
    img.object().set_active(false);
  }
}

struct PictureFillCase {
  const char* name;
  scene::UiImage::Fill method;
  float amount;
  Rgba top_left, top_right, bottom_left, bottom_right;
};

// A square picture (red top left, green top right, blue bottom left, white
// bottom right) in a 40 x 40 rectangle: a fill shows its part of the picture
// where it is in the picture, not the whole picture squeezed.
const PictureFillCase kPictureFills[] = {
    {"whole", scene::UiImage::Fill::none, 1, kRed, kGreen, kBlue, kWhite},
    {"horizontal half", scene::UiImage::Fill::horizontal, 0.5f, kRed, kBackground, kBlue, kBackground},
    {"vertical half", scene::UiImage::Fill::vertical, 0.5f, kBackground, kBackground, kBlue, kWhite},
    // Rows 80..109 show the lower three quarters of the picture: row 80 is a
    // quarter down the picture, still in its red and green half.
    {"vertical three quarters", scene::UiImage::Fill::vertical, 0.75f, kRed, kGreen, kBlue, kWhite},
    {"radial quarter", scene::UiImage::Fill::radial, 0.25f, kBackground, kGreen, kBackground, kBackground},
    {"radial three quarters", scene::UiImage::Fill::radial, 0.75f, kBackground, kGreen, kBlue, kWhite},
};

TEST_F(UiDraw, PictureFills) {
  scene::Canvas& canvas = add_canvas("Canvas");
  scene::UiImage& img = add_image(canvas, "picture", {40, 40});
  img.sprite = scene::Resources::make_sprite(quarters(kRed, kGreen, kBlue, kWhite), "quarters");
  for (const PictureFillCase& c : kPictureFills) {
    SCOPED_TRACE(c.name);
    img.fill_method = c.method;
    img.fill_amount = c.amount;
    scene::Image frame = draw();
    write_png(frame, std::string("picture fill ") + c.name);
    // The rectangle spans columns 140..179 and rows 70..109.
    EXPECT_EQ(pixel(frame, 150, 80), c.top_left) << "top left";
    EXPECT_EQ(pixel(frame, 170, 80), c.top_right) << "top right";
    EXPECT_EQ(pixel(frame, 150, 100), c.bottom_left) << "bottom left";
    EXPECT_EQ(pixel(frame, 170, 100), c.bottom_right) << "bottom right";
  }
}

TEST_F(UiDraw, HalfHorizontalFillEndsExactlyHalfway) {
  scene::Canvas& canvas = add_canvas("Canvas");
  scene::UiImage& img = add_image(canvas, "bar");
  img.fill_method = scene::UiImage::Fill::horizontal;
  img.fill_amount = 0.5f;
  scene::Image frame = draw();
  // The rectangle spans columns 110..209; half of it is 110..159.
  EXPECT_EQ(pixel(frame, 109, 90), kBackground);
  EXPECT_EQ(pixel(frame, 110, 90), kWhite);
  EXPECT_EQ(pixel(frame, 159, 90), kWhite);
  EXPECT_EQ(pixel(frame, 160, 90), kBackground);
  EXPECT_EQ(pixel(frame, 130, 69), kBackground);
  EXPECT_EQ(pixel(frame, 130, 70), kWhite);
  EXPECT_EQ(pixel(frame, 130, 109), kWhite);
  EXPECT_EQ(pixel(frame, 130, 110), kBackground);
}

TEST_F(UiDraw, OpacityAndSpriteAndPreservedAspect) {
  scene::Canvas& canvas = add_canvas("Canvas");
  scene::UiImage& img = add_image(canvas, "pic");
  img.sprite = scene::Resources::make_sprite(solid(4, 4, kRed), "red");
  img.preserve_aspect = true;  // a square picture in a 100 x 40 rectangle: 40 x 40 in the middle
  scene::Image frame = draw();
  EXPECT_EQ(pixel(frame, 160, 90), kRed);
  EXPECT_EQ(pixel(frame, 179, 90), kRed);
  EXPECT_EQ(pixel(frame, 181, 90), kBackground);
  img.preserve_aspect = false;
  img.color = {1, 1, 1, 0.5f};
  frame = draw();
  // Tolerance 1: blend rounding.
  EXPECT_LE(distance(pixel(frame, 200, 90), blend(kRed, 128, kBackground)), 1) << str(pixel(frame, 200, 90));
}

TEST_F(UiDraw, CanvasesDrawBySortOrderOverTheWorld) {
  scene::GameObject& s = world.create("sprite");
  auto& sr = s.add<scene::SpriteRenderer>();
  sr.sprite = scene::Resources::make_sprite(solid(4, 4, kGreen), "green", 0.5f);  // 8 units: columns 88..231
  sr.sorting_order = 1000;
  scene::Canvas& top = add_canvas("Top");
  top.sort_order = 1;
  add_image(top, "red").color = {1, 0, 0, 1};
  scene::Canvas& under = add_canvas("Under");
  add_image(under, "blue", {200, 40}).color = {0, 0, 1, 1};  // made later, sorted lower
  scene::Image frame = draw();
  EXPECT_EQ(pixel(frame, 160, 90), kRed) << "the higher sort order on top";
  EXPECT_EQ(pixel(frame, 100, 90), kBlue) << "UI over world sprites of any sorting order";
  EXPECT_EQ(pixel(frame, 160, 60), kGreen);
}

TEST_F(UiDraw, WithinACanvasLaterElementsDrawOnTop) {
  scene::Canvas& canvas = add_canvas("Canvas");
  add_image(canvas, "first").color = {1, 0, 0, 1};
  scene::UiImage& second = add_image(canvas, "second", {40, 40});
  second.color = {0, 0, 1, 1};
  scene::Image frame = draw();
  EXPECT_EQ(pixel(frame, 160, 90), kBlue);
  EXPECT_EQ(pixel(frame, 120, 90), kRed);
}

// The bounding box of pixels that differ from the background.
struct Ink {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  int rows_with_ink = 0;
  bool any() const { return x1 >= 0; }
  float cx() const { return (x0 + x1 + 1) / 2.0f; }
  float cy() const { return (y0 + y1 + 1) / 2.0f; }
  int height() const { return y1 - y0 + 1; }
};
Ink ink(const scene::Image& img) {
  Ink k;
  for (int y = 0; y < img.height; ++y) {
    bool row = false;
    for (int x = 0; x < img.width; ++x)
      if (pixel(img, x, y) != kBackground) {
        row = true;
        k.x0 = std::min(k.x0, x);
        k.x1 = std::max(k.x1, x);
        k.y0 = std::min(k.y0, y);
        k.y1 = std::max(k.y1, y);
      }
    k.rows_with_ink += row ? 1 : 0;
  }
  return k;
}

struct AlignCase {
  const char* name;
  scene::Text::Align align;
  float expected_left, expected_right;  // -1: not checked
};

// The text's rectangle is columns 10..309 (300 wide, centred).
const AlignCase kAlign[] = {
    {"left", scene::Text::Align::left, 10, -1},
    {"right", scene::Text::Align::right, -1, 310},
    {"center", scene::Text::Align::center, -1, -1},
};

TEST_F(UiDraw, TextAlignment) {
  scene::Canvas& canvas = add_canvas("Canvas");
  for (const AlignCase& c : kAlign) {
    SCOPED_TRACE(c.name);
    scene::Text& t = add_text(canvas, "Ready", c.align);
    scene::Image frame = draw();
    write_png(frame, std::string("text ") + c.name);
    Ink k = ink(frame);
    ASSERT_TRUE(k.any());
    // Tolerance 3 px: the first and last letters' side bearings.
    if (c.expected_left >= 0) {
      EXPECT_NEAR(k.x0, c.expected_left, 3);
    }
    if (c.expected_right >= 0) {
      EXPECT_NEAR(k.x1 + 1, c.expected_right, 3);
    }
    if (c.align == scene::Text::Align::center) {
      EXPECT_NEAR(k.cx(), kW / 2.0f, 2);
    }
    EXPECT_NEAR(k.cy(), kH / 2.0f, 6) << "a line is centred in its rectangle (ink vs. line box)";
    EXPECT_GE(k.x0, 10);
    EXPECT_LE(k.x1, 309);
    t.object().set_active(false);
  }
}

TEST_F(UiDraw, LineBreaksStackLines) {
  scene::Canvas& canvas = add_canvas("Canvas");
  scene::Text& t = add_text(canvas, "H", scene::Text::Align::center, 24);
  Ink one = ink(draw());
  t.set_text("H\nH");
  scene::Image frame = draw();
  write_png(frame, "text two lines");
  Ink two = ink(frame);
  ASSERT_TRUE(one.any());
  ASSERT_TRUE(two.any());
  // Tolerance 1 row: the line height is not a whole number of pixels, so the
  // second line's edges fall differently on the pixel grid.
  EXPECT_NEAR(two.rows_with_ink, 2 * one.rows_with_ink, 1) << "two separate rows of the same letter";
  EXPECT_GT(two.height(), 2 * one.height());
  EXPECT_NEAR(two.cy(), kH / 2.0f, 1.5f) << "the block of lines is centred";
  EXPECT_NEAR(two.cx(), one.cx(), 0.5f);
}

struct SizeCase {
  const char* name;
  Vec2 reference;  // the canvas's reference resolution: its scale is 320 / reference width
  float font_size;
  float scale;     // expected ink height relative to the 24-unit text at scale 1
};

const SizeCase kSizes[] = {
    {"font size 48", {kW, kH}, 48, 2},
    {"canvas scaled twice", {kW / 2, kH / 2}, 24, 2},
    {"canvas scaled half", {kW * 2, kH * 2}, 48, 1},
};

TEST_F(UiDraw, TextSizeFollowsFontSizeAndCanvasScale) {
  scene::Canvas& base = add_canvas("Base");
  scene::Text& ref = add_text(base, "H", scene::Text::Align::center, 24);
  const Ink reference = ink(draw());
  ASSERT_TRUE(reference.any());
  ref.object().set_active(false);
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(c.name);
    scene::Canvas& canvas = add_canvas(c.name, c.reference);
    add_text(canvas, "H", scene::Text::Align::center, c.font_size, {150, 80});
    const Ink k = ink(draw());
    // Tolerance 2 px: edge pixels partly covered.
    EXPECT_NEAR(k.height(), reference.height() * c.scale, 2);
    canvas.object().set_active(false);
  }
}

TEST_F(UiDraw, CharactersBeyondAscii) {
  for (const char* s : {"ä", "ü", "×", "—", "é", "€"}) {
    std::size_t i = 0;
    EXPECT_TRUE(renderer.font().has_glyph(render::Font::next_codepoint(s, i))) << s;
  }
  EXPECT_FALSE(renderer.font().has_glyph(U'\u6F22')) << "a CJK character falls back to \"?\"";

  scene::Canvas& canvas = add_canvas("Canvas");
  scene::Text& t = add_text(canvas, "a", scene::Text::Align::left, 40);
  auto ink_of = [&](const char* s) {
    t.set_text(s);
    return ink(draw());
  };
  const Ink a = ink_of("a"), umlaut = ink_of("ä"), question = ink_of("?"), fallback = ink_of("漢");
  EXPECT_LT(umlaut.y0, a.y0) << "the dots above";
  EXPECT_EQ(umlaut.y1, a.y1) << "the same letter below";
  EXPECT_NE(umlaut.x1, question.x1);
  EXPECT_EQ(fallback.x0, question.x0);
  EXPECT_EQ(fallback.x1, question.x1);
  EXPECT_EQ(fallback.y0, question.y0);
}

}  // namespace
}  // namespace render_test
