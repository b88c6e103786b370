// font.h: the text font (DejaVu Sans from the resources folder) as a
// signed-distance glyph atlas, so one atlas draws sharp text at any size.
// The atlas is read from the file the build bakes (fonts/DejaVuSans.glyphs,
// glyph_atlas.h), or rasterised at start from the TrueType file when that is
// missing or unreadable. Covers Latin-1, the other letters and signs of
// Windows-1252 (Œ, Š, Ž, dashes, quotes, bullet, ellipsis, euro, ...) and a
// few more (arrows, check marks, triangles); any other character draws as
// "?". Also decodes UTF-8. Part of src/render/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/gl.h"
#include "render/glyph_atlas.h"

namespace render {

class Font {
 public:
  static constexpr float kBakeSize = GlyphAtlas::kBakeSize;
  static constexpr int kPadding = GlyphAtlas::kPadding;

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The font of a resources folder: its baked atlas (fonts/<name>.glyphs)
  // when it reads, else (logged) rasterised from fonts/<name>.ttf. False, and
  // "render.font" logged, when neither gives a font. Does not need GL.
  bool load_from(const std::string& resources_root, const std::string& name = "DejaVuSans");
  // Rasterises a TrueType file; false (and "render.font" logged) when it cannot.
  bool load(const std::string& ttf_path);
  // Reads a baked atlas file; false (logged as a warning) when it cannot.
  bool load_baked(const std::string& path);
  // Makes the atlas texture (needs a current GL context).
  bool upload();
  void destroy();  // frees the texture and the atlas

  bool loaded() const { return !atlas_.glyphs.empty(); }
  GLuint texture() const { return texture_; }
  // The glyph of a character, or the fallback "?"; null when nothing is loaded.
  const Glyph* glyph(char32_t c) const;
  bool has_glyph(char32_t c) const;
  // Extra advance between two glyphs, in atlas pixels (negative: closer).
  float kerning(const Glyph& left, const Glyph& right) const { return atlas_.kerning_of(left.index, right.index); }

  // Vertical metrics in atlas pixels (descent is negative).
  float ascent() const { return atlas_.ascent; }
  float descent() const { return atlas_.descent; }
  float line_height() const { return atlas_.ascent - atlas_.descent + atlas_.line_gap; }
  // The distance-field value (0..1) on a glyph's edge, and its change per
  // atlas pixel away from the edge.
  static constexpr float kEdge = 128.0f / 255.0f;
  static constexpr float distance_per_pixel() { return 128.0f / kPadding / 255.0f; }

  // The atlas (one byte per pixel, rows top to bottom), its glyphs and kerning.
  int atlas_width() const { return atlas_.width; }
  int atlas_height() const { return atlas_.height; }
  const std::vector<std::uint8_t>& atlas() const { return atlas_.pixels; }
  const GlyphAtlas& glyph_atlas() const { return atlas_; }

  // Decodes the UTF-8 character at s[i] and moves i past it; a malformed
  // sequence gives U+FFFD and moves one byte.
  static char32_t next_codepoint(std::string_view s, std::size_t& i);
  // The characters the atlas holds.
  static std::vector<char32_t> character_set() { return glyph_character_set(); }

 private:
  // Takes a baked or rasterised atlas: the lookup tables; false (and `error`)
  // without a "?" to draw unknown characters with.
  bool adopt(GlyphAtlas atlas, std::string& error);

  GlyphAtlas atlas_;
  int latin1_[256];                              // index into the glyphs, -1 when absent
  std::unordered_map<char32_t, int> others_;     // the rest, by character
  const Glyph* fallback_ = nullptr;
  GLuint texture_ = 0;
};

}  // namespace render
