// font.h: the text font (DejaVu Sans from the resources folder), rasterised
// once at start with stb_truetype into a signed-distance glyph atlas, so one
// atlas draws sharp text at any size. Covers Latin-1, the other letters and
// signs of Windows-1252 (Œ, Š, Ž, dashes, quotes, bullet, ellipsis, euro, ...)
// and a few more (arrows, check marks, triangles); any other character draws
// as "?". Also decodes UTF-8. Part of src/render/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/gl.h"

namespace render {

struct Glyph {
  // Quad corners relative to the pen on the baseline, in atlas pixels, y up.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the quad's top
  float advance = 0;                     // atlas pixels
  int index = 0;                         // glyph index in the font (for kerning)
  bool visible = false;                  // false for spaces
};

class Font {
 public:
  // Em size, in pixels, the glyphs are rasterised at.
  static constexpr float kBakeSize = 40;
  // Atlas pixels from a glyph's edge to where its distance reaches 0.
  static constexpr int kPadding = 5;

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads and rasterises a TrueType file; false (and "render.font" logged)
  // when it cannot. Does not need GL.
  bool load(const std::string& ttf_path);
  // Makes the atlas texture (needs a current GL context).
  bool upload();
  void destroy();  // frees the texture and the font data

  bool loaded() const { return !glyphs_.empty(); }
  GLuint texture() const { return texture_; }
  // The glyph of a character, or the fallback "?"; null when nothing is loaded.
  const Glyph* glyph(char32_t c) const;
  bool has_glyph(char32_t c) const;
  // Extra advance between two glyphs, in atlas pixels (negative: closer).
  float kerning(const Glyph& left, const Glyph& right) const;

  // Vertical metrics in atlas pixels (descent is negative).
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float line_height() const { return ascent_ - descent_ + line_gap_; }
  // The distance-field value (0..1) on a glyph's edge, and its change per
  // atlas pixel away from the edge.
  static constexpr float kEdge = 128.0f / 255.0f;
  static constexpr float distance_per_pixel() { return 128.0f / kPadding / 255.0f; }

  // The atlas (one byte per pixel, rows top to bottom).
  int atlas_width() const { return atlas_w_; }
  int atlas_height() const { return atlas_h_; }
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }

  // Decodes the UTF-8 character at s[i] and moves i past it; a malformed
  // sequence gives U+FFFD and moves one byte.
  static char32_t next_codepoint(std::string_view s, std::size_t& i);
  // The characters the atlas holds.
  static std::vector<char32_t> character_set();

 private:
  struct Info;
  Info* info_ = nullptr;  // stb_truetype's font info and the file's bytes
  std::vector<Glyph> glyphs_;
  int latin1_[256];                              // index into glyphs_, -1 when absent
  std::unordered_map<char32_t, int> others_;     // the rest, by character
  const Glyph* fallback_ = nullptr;
  float ascent_ = 0, descent_ = 0, line_gap_ = 0, scale_ = 0;
  int atlas_w_ = 0, atlas_h_ = 0;
  std::vector<std::uint8_t> atlas_;
  GLuint texture_ = 0;
};

}  // namespace render
