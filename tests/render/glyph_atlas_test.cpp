// glyph_atlas_test.cpp: the baked glyph atlas the build writes
// (resources/fonts/DejaVuSans.glyphs) is exactly what rasterising the font at
// start gives, damaged files are refused with a reason, and the font then
// falls back to rasterising the TrueType file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "render/font.h"
#include "render/glyph_atlas.h"

namespace {

namespace fs = std::filesystem;

const std::string kFonts = std::string(GB_BUILD_DIR) + "/resources/fonts";

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GlyphAtlas, TheBakedFileIsWhatTheFontRasterisesTo) {
  render::Font baked, rasterised;
  ASSERT_TRUE(baked.load_baked(kFonts + "/DejaVuSans.glyphs"));
  ASSERT_TRUE(rasterised.load(kFonts + "/DejaVuSans.ttf"));
  const render::GlyphAtlas& a = baked.glyph_atlas();
  const render::GlyphAtlas& b = rasterised.glyph_atlas();
  EXPECT_EQ(a.pixels, b.pixels);
  ASSERT_EQ(a.chars, b.chars);
  ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
  for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
    const render::Glyph &x = a.glyphs[i], &y = b.glyphs[i];
    EXPECT_TRUE(std::memcmp(&x.x0, &y.x0, sizeof(float) * 9) == 0 && x.index == y.index && x.visible == y.visible)
        << "character " << static_cast<long>(a.chars[i]);
  }
  ASSERT_EQ(a.kerning.size(), b.kerning.size());
  for (std::size_t i = 0; i < a.kerning.size(); ++i)
    EXPECT_TRUE(a.kerning[i].pair == b.kerning[i].pair && a.kerning[i].advance == b.kerning[i].advance) << i;
  EXPECT_EQ(baked.ascent(), rasterised.ascent());
  EXPECT_EQ(baked.line_height(), rasterised.line_height());
  // The table answers as the font's own kerning does: AV closer, a pair
  // that does not kern 0, the fallback's glyph kerns as "?" does.
  EXPECT_LT(baked.kerning(*baked.glyph(U'A'), *baked.glyph(U'V')), 0);
  EXPECT_EQ(baked.kerning(*baked.glyph(U'l'), *baked.glyph(U'l')), 0);
  EXPECT_EQ(baked.kerning(*baked.glyph(0x6F22), *baked.glyph(U'V')), baked.kerning(*baked.glyph(U'?'), *baked.glyph(U'V')));
}

TEST(GlyphAtlas, DamagedFilesAreRefusedWithAReason) {
  const std::string good = read(kFonts + "/DejaVuSans.glyphs");
  ASSERT_GT(good.size(), 1000u);
  render::GlyphAtlas atlas;
  std::string error;
  ASSERT_TRUE(render::decode_glyph_atlas(good, atlas, error)) << error;
  auto patched = [&](std::size_t at, std::uint32_t v) {
    std::string s = good;
    std::memcpy(&s[at], &v, 4);
    return s;
  };
  // Offsets: magic 0, version 8, size 12, padding 16, metrics 20..31,
  // width 32, height 36, glyph count 40, then the glyphs, 45 bytes each from
  // 44 (character, index, x0 y0 x1 y1, u0, ...): the second, "!", has its u0 at 113.
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "not a glyph atlas"},
      {"another file", std::string("\x89PNG\r\n\x1a\n") + good.substr(8), "not a glyph atlas"},
      {"another version", patched(8, 7), "version 7"},
      {"other bake settings", patched(16, 9), "other settings"},
      {"a huge atlas", patched(32, 100000), "atlas of"},
      {"more glyphs than bytes", patched(40, 60000), "glyph count"},
      {"a glyph outside the atlas", patched(113, 0x40000000), "outside the atlas"},  // u0 = 2.0
      {"cut short", good.substr(0, good.size() - 1), "bytes of pixels"},
      {"too long", good + "x", "bytes of pixels"},
      {"cut in the header", good.substr(0, 30), "cut short"},
  };
  for (const auto& c : cases) {
    error.clear();
    EXPECT_FALSE(render::decode_glyph_atlas(c.bytes, atlas, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(atlas.glyphs.empty()) << c.name;
  }
}

TEST(GlyphAtlas, ABadBakedFileFallsBackToTheFont) {
  const fs::path dir = fs::temp_directory_path() / ("gb_glyphs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir / "fonts");
  fs::copy_file(kFonts + "/DejaVuSans.ttf", dir / "fonts/DejaVuSans.ttf", fs::copy_options::overwrite_existing);
  const std::function<void()> damage[] = {
      [&] { fs::remove(dir / "fonts/DejaVuSans.glyphs"); },
      [&] { std::ofstream(dir / "fonts/DejaVuSans.glyphs", std::ios::binary) << read(kFonts + "/DejaVuSans.glyphs").substr(0, 500); },
  };
  render::Font baked;
  ASSERT_TRUE(baked.load_baked(kFonts + "/DejaVuSans.glyphs"));
  for (const auto& d : damage) {
    d();
    render::Font font;
    EXPECT_TRUE(font.load_from(dir.string()));
    EXPECT_TRUE(font.has_glyph(U'\u20AC'));
    EXPECT_EQ(font.atlas(), baked.atlas());
  }
  fs::remove_all(dir);
}

}  // namespace
