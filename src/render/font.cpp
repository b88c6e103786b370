// font.cpp: rasterising the glyph atlas with stb_truetype and UTF-8 decoding.
// On the desktop the stb implementation comes from Debian's libstb; the web
// build compiles it here (GB_STB_HEADER_ONLY).
#include "render/font.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#ifdef GB_STB_HEADER_ONLY
#define STB_TRUETYPE_IMPLEMENTATION
#endif
#include <stb/stb_truetype.h>

#include "scene/log.h"

namespace render {

struct Font::Info {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo font{};
};

Font::Font() { std::fill(std::begin(latin1_), std::end(latin1_), -1); }
Font::~Font() { destroy(); }

std::vector<char32_t> Font::character_set() {
  std::vector<char32_t> set;
  for (char32_t c = 0x20; c <= 0x7E; ++c) set.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) set.push_back(c);  // Latin-1
  const char32_t extra[] = {
      0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D,  // Œ œ Š š Ÿ Ž
      0x017E, 0x0192, 0x02C6, 0x02DC,                  // ž ƒ ˆ ˜
      0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C,  // – — ‘ ’ ‚ “
      0x201D, 0x201E, 0x2020, 0x2021, 0x2022, 0x2026,  // ” „ † ‡ • …
      0x2030, 0x2039, 0x203A, 0x20AC, 0x2116, 0x2122,  // ‰ ‹ › € № ™
      0x2190, 0x2191, 0x2192, 0x2193, 0x2212, 0x221E,  // ← ↑ → ↓ − ∞
      0x25B2, 0x25B6, 0x25BC, 0x25C0, 0x25CF, 0x25CB,  // ▲ ▶ ▼ ◀ ● ○
      0x2605, 0x2713, 0x2717, 0xFFFD,                  // ★ ✓ ✗ �
  };
  set.insert(set.end(), std::begin(extra), std::end(extra));
  return set;
}

bool Font::load(const std::string& ttf_path) {
  destroy();
  auto fail = [&](const std::string& why) {
    scene::log().error("render.font", ttf_path + ": " + why + "; text is not drawn");
    destroy();
    return false;
  };
  const auto started = std::chrono::steady_clock::now();
  std::ifstream in(ttf_path, std::ios::binary);
  if (!in) return fail("cannot be read");
  info_ = new Info;
  info_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (info_->bytes.empty()) return fail("is empty");
  int offset = stbtt_GetFontOffsetForIndex(info_->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info_->font, info_->bytes.data(), offset)) return fail("is not a TrueType font");
  const stbtt_fontinfo* f = &info_->font;
  scale_ = stbtt_ScaleForMappingEmToPixels(f, kBakeSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(f, &asc, &desc, &gap);
  ascent_ = asc * scale_;
  descent_ = desc * scale_;
  line_gap_ = gap * scale_;

  // Rasterise every glyph's distance field, then pack them on shelves.
  struct Bitmap {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0, x = 0, y = 0;
  };
  std::vector<char32_t> chars = character_set();
  std::vector<Bitmap> bitmaps(chars.size());
  glyphs_.resize(chars.size());
  const float scale = scale_;
  auto rasterise = [&](std::size_t i) {
    int index = stbtt_FindGlyphIndex(f, static_cast<int>(chars[i]));
    Glyph& g = glyphs_[i];
    g.index = index;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(f, index, &adv, &lsb);
    g.advance = adv * scale;
    Bitmap& b = bitmaps[i];
    if (index != 0 && !stbtt_IsGlyphEmpty(f, index))
      b.pixels = stbtt_GetGlyphSDF(f, scale, index, kPadding, 128, 128.0f / kPadding, &b.w, &b.h, &b.xoff, &b.yoff);
  };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  for (std::size_t i = 0; i < chars.size(); ++i) rasterise(i);
#else
  // The distance fields are the slow part (about 130 ms on one core): share
  // the glyphs among a few threads; stb_truetype only reads the font here.
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < chars.size();) rasterise(i);
  };
  const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
#endif
  atlas_w_ = 1024;
  int x = 1, y = 1, shelf = 0;
  std::vector<std::size_t> by_height(chars.size());
  for (std::size_t i = 0; i < by_height.size(); ++i) by_height[i] = i;
  std::sort(by_height.begin(), by_height.end(), [&](std::size_t a, std::size_t b) {
    return bitmaps[a].h != bitmaps[b].h ? bitmaps[a].h > bitmaps[b].h : a < b;
  });
  for (std::size_t i : by_height) {
    Bitmap& b = bitmaps[i];
    if (!b.pixels) continue;
    if (x + b.w + 1 > atlas_w_) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    b.x = x;
    b.y = y;
    x += b.w + 1;
    shelf = std::max(shelf, b.h);
  }
  atlas_h_ = 1;
  while (atlas_h_ < y + shelf + 1) atlas_h_ *= 2;
  atlas_.assign(static_cast<std::size_t>(atlas_w_) * atlas_h_, 0);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    Bitmap& b = bitmaps[i];
    Glyph& g = glyphs_[i];
    if (b.pixels) {
      for (int row = 0; row < b.h; ++row)
        std::copy_n(b.pixels + row * b.w, b.w, atlas_.begin() + (static_cast<std::ptrdiff_t>(b.y + row) * atlas_w_ + b.x));
      stbtt_FreeSDF(b.pixels, nullptr);
      g.visible = true;
      g.x0 = static_cast<float>(b.xoff);
      g.x1 = static_cast<float>(b.xoff + b.w);
      g.y1 = static_cast<float>(-b.yoff);
      g.y0 = static_cast<float>(-(b.yoff + b.h));
      g.u0 = static_cast<float>(b.x) / atlas_w_;
      g.u1 = static_cast<float>(b.x + b.w) / atlas_w_;
      g.v0 = static_cast<float>(b.y) / atlas_h_;
      g.v1 = static_cast<float>(b.y + b.h) / atlas_h_;
    }
    char32_t c = chars[i];
    if (g.index == 0 && c != 0xFFFD) continue;  // the font lacks it: the fallback draws instead
    if (c < 256)
      latin1_[c] = static_cast<int>(i);
    else
      others_[c] = static_cast<int>(i);
  }
  if (latin1_[static_cast<unsigned char>('?')] < 0) return fail("has no \"?\" glyph");
  fallback_ = &glyphs_[static_cast<std::size_t>(latin1_[static_cast<unsigned char>('?')])];
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  scene::log().info("render.font", ttf_path + ": " + std::to_string(chars.size()) + " glyphs in a " +
                                       std::to_string(atlas_w_) + " x " + std::to_string(atlas_h_) + " atlas, " +
                                       std::to_string(ms.count()) + " ms");
  return true;
}

bool Font::upload() {
  if (!loaded()) return false;
  if (texture_) glDeleteTextures(1, &texture_);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlas_w_, atlas_h_, 0, GL_ALPHA, GL_UNSIGNED_BYTE, atlas_.data());
  return gl_check("Font::upload");
}

void Font::destroy() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  delete info_;
  info_ = nullptr;
  glyphs_.clear();
  std::fill(std::begin(latin1_), std::end(latin1_), -1);
  others_.clear();
  fallback_ = nullptr;
  atlas_.clear();
  atlas_w_ = atlas_h_ = 0;
}

bool Font::has_glyph(char32_t c) const {
  if (c < 256) return latin1_[c] >= 0;
  return others_.count(c) > 0;
}

const Glyph* Font::glyph(char32_t c) const {
  if (c < 256) {
    int i = latin1_[c];
    return i >= 0 ? &glyphs_[static_cast<std::size_t>(i)] : fallback_;
  }
  auto it = others_.find(c);
  return it != others_.end() ? &glyphs_[static_cast<std::size_t>(it->second)] : fallback_;
}

float Font::kerning(const Glyph& left, const Glyph& right) const {
  if (!info_ || left.index == 0 || right.index == 0) return 0;
  return stbtt_GetGlyphKernAdvance(&info_->font, left.index, right.index) * scale_;
}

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
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  if (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace render
