// glyph_atlas.h: the text font's signed-distance glyph atlas as data: the
// glyphs' places and metrics, the kerning of every pair of them and the
// atlas's pixels. Baked from a TrueType file with stb_truetype, either at
// build time by gb-fontbake (tools/fontbake), which writes it as one small
// binary file the game reads in one go, or at start when that file is
// missing. Needs no GL, so the tool builds it too. Part of src/render/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render {

struct Glyph {
  // Quad corners relative to the pen on the baseline, in atlas pixels, y up.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the quad's top
  float advance = 0;                     // atlas pixels
  int index = 0;                         // glyph index in the font (0: the font lacks the character)
  bool visible = false;                  // false for spaces
};

struct GlyphAtlas {
  // Em size, in pixels, the glyphs are rasterised at.
  static constexpr float kBakeSize = 40;
  // Atlas pixels from a glyph's edge to where its distance reaches 0.
  static constexpr int kPadding = 5;

  struct Kern {
    std::uint32_t pair = 0;  // left glyph index << 16 | right glyph index
    float advance = 0;       // atlas pixels (negative: closer)
  };

  float ascent = 0, descent = 0, line_gap = 0;  // atlas pixels (descent is negative)
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // one byte per pixel, rows top to bottom
  std::vector<char32_t> chars;       // the characters baked ...
  std::vector<Glyph> glyphs;         // ... and their glyphs, in the same order
  std::vector<Kern> kerning;         // the pairs that kern, sorted by `pair`

  // The extra advance between two glyphs (0 for pairs that do not kern).
  float kerning_of(int left, int right) const;
};

// The characters the atlas holds: Latin-1, the other letters and signs of
// Windows-1252 and a few more (arrows, check marks, triangles, star, U+FFFD).
std::vector<char32_t> glyph_character_set();

// Rasterises the characters of glyph_character_set() from TrueType bytes
// (several threads where there are threads). False, with `error` set, when
// the bytes are not a font stb_truetype reads.
bool bake_glyph_atlas(const std::vector<unsigned char>& ttf, GlyphAtlas& out, std::string& error);

// The baked file: a magic line, the bake's settings, the metrics, the glyphs,
// the kerning pairs and the pixels, little-endian.
std::string encode_glyph_atlas(const GlyphAtlas& atlas);
// Reads what encode_glyph_atlas wrote. False, with `error` set, for anything
// else: another magic or version, other bake settings, sizes that do not add
// up, glyphs outside the atlas, a file cut short or too long.
bool decode_glyph_atlas(std::string_view bytes, GlyphAtlas& out, std::string& error);

}  // namespace render
