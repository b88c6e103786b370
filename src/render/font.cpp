// font.cpp: the text font's glyph atlas, baked or rasterised, its lookup
// tables, and UTF-8 decoding.
#include "render/font.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include "scene/log.h"

namespace render {

namespace {

// Finds the size by seeking to the end, then reads the file in one go. A failed open or a short
// read gives false; an empty file gives true with empty bytes, which the atlas decoder and the
// baker both reject.
bool read_bytes(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(out.data(), size);
  return static_cast<bool>(in);
}

}  // namespace

// 0 is a valid glyph index, so the slots must start at -1 for lookups on an empty font to reach
// fallback_.
Font::Font() { std::fill(std::begin(latin1_), std::end(latin1_), -1); }
Font::~Font() { destroy(); }

bool Font::load_from(const std::string& resources_root, const std::string& name) {
  const std::string base = resources_root + "/fonts/" + name;
  if (load_baked(base + ".glyphs")) return true;
  return load(base + ".ttf");
}

// Starts from an empty font, which also drops any texture, so upload() has to run again after a
// reload. On failure the font stays empty and load() can follow.
bool Font::load_baked(const std::string& path) {
  destroy();
  std::string bytes, error;
  if (!read_bytes(path, bytes)) {
    scene::log().warning("render.font", path + ": cannot be read; the glyphs are rasterised from the font instead");
    return false;
  }
  GlyphAtlas atlas;
  if (!decode_glyph_atlas(bytes, atlas, error) || !adopt(std::move(atlas), error)) {
    scene::log().warning("render.font", path + ": " + error + "; the glyphs are rasterised from the font instead");
    return false;
  }
  return true;
}

bool Font::load(const std::string& ttf_path) {
  destroy();
  auto fail = [&](const std::string& why) {
    scene::log().error("render.font", ttf_path + ": " + why + "; text is not drawn");
    destroy();
    return false;
  };
  const auto started = std::chrono::steady_clock::now();
  std::string bytes, error;
  if (!read_bytes(ttf_path, bytes)) return fail("cannot be read");
  GlyphAtlas atlas;
  if (!bake_glyph_atlas(std::vector<unsigned char>(bytes.begin(), bytes.end()), atlas, error)) return fail(error);
  if (!adopt(std::move(atlas), error)) return fail(error);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  scene::log().info("render.font", ttf_path + ": " + std::to_string(atlas_.glyphs.size()) + " glyphs in a " +
                                       std::to_string(atlas_.width) + " x " + std::to_string(atlas_.height) + " atlas, " +
                                       std::to_string(ms.count()) + " ms");
  return true;
}

// Adds to the lookup tables without clearing them, so callers run destroy() first; stale entries
// would index into the new glyphs. fallback_ points into atlas_.glyphs, so that vector must not be
// resized or replaced without setting it again.
bool Font::adopt(GlyphAtlas atlas, std::string& error) {
  atlas_ = std::move(atlas);
  for (std::size_t i = 0; i < atlas_.chars.size() && i < atlas_.glyphs.size(); ++i) {
    const char32_t c = atlas_.chars[i];
    if (atlas_.glyphs[i].index == 0 && c != 0xFFFD) continue;  // the font lacks it: the fallback draws instead
    if (c < 256)
      latin1_[c] = static_cast<int>(i);
    else
      others_[c] = static_cast<int>(i);
  }
  if (latin1_[static_cast<unsigned char>('?')] < 0) {
    error = "has no \"?\" glyph";
    destroy();
    return false;
  }
  fallback_ = &atlas_.glyphs[static_cast<std::size_t>(latin1_[static_cast<unsigned char>('?')])];
  return true;
}

bool Font::upload() {
  if (!loaded()) return false;
  if (texture_) glDeleteTextures(1, &texture_);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The rows are packed without padding, while GL by default expects them aligned to 4 bytes; a
  // width such as 1022 would come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The default minifying filter needs mipmaps, and none are made here, so without this the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlas_.width, atlas_.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, atlas_.pixels.data());
  return gl_check("Font::upload");
}

// Invalidates the pointers glyph() has returned. texture_ goes back to 0 so that a second call,
// such as the destructor's, does not delete the same name again.
void Font::destroy() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  atlas_ = {};
  std::fill(std::begin(latin1_), std::end(latin1_), -1);
  others_.clear();
  fallback_ = nullptr;
}

bool Font::has_glyph(char32_t c) const {
  if (c < 256) return latin1_[c] >= 0;
  return others_.count(c) > 0;
}

const Glyph* Font::glyph(char32_t c) const {
  if (c < 256) {
    int i = latin1_[c];
    return i >= 0 ? &atlas_.glyphs[static_cast<std::size_t>(i)] : fallback_;
  }
  auto it = others_.find(c);
  return it != others_.end() ? &atlas_.glyphs[static_cast<std::size_t>(it->second)] : fallback_;
}

// Needs i < s.size(). The lead byte gives the number of bytes that follow and the top bits; each
// later byte adds six bits: C3 A9 starts as 3, then 3 << 6 | 0x29 = 0xE9 (é).
char32_t Font::next_codepoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut short
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + static_cast<std::size_t>(k));
    // Only one byte is skipped, so a valid character starting at the offending byte is still
    // decoded by a later call.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // kMin is indexed by the number of following bytes: C0 AF decodes to 0x2F, below kMin[1] = 0x80,
  // and is refused.
  if (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace render
