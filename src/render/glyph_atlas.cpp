// glyph_atlas.cpp: baking the glyph atlas with stb_truetype, and its file.
// On the desktop (and in the tool) the stb implementation comes from Debian's
// libstb; the web build compiles it here (GB_STB_HEADER_ONLY).
#include "render/glyph_atlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <iterator>
#include <thread>

#ifdef GB_STB_HEADER_ONLY
#define STB_TRUETYPE_IMPLEMENTATION
#endif
#include <stb/stb_truetype.h>

namespace render {

namespace {

// Runs fn(0..n-1) on a few threads where there are threads; stb_truetype
// only reads the font, so the glyphs can be baked side by side.
void parallel_for(std::size_t n, const std::function<void(std::size_t)>& fn) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  for (std::size_t i = 0; i < n; ++i) fn(i);
#else
  // Each fetch_add hands out an index once, so no two threads run the same fn(i), and a slow glyph
  // does not hold up a fixed share of the others. fn must write only to data of its own index.
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < n;) fn(i);
  };
  // hardware_concurrency() may answer 0, which the clamp turns into 1: no thread is started and
  // the caller does all the work. With 4 it starts 3, the caller being the fourth.
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < count; ++t) threads.emplace_back(worker);
  worker();
  // The workers hold references to next, n and fn, so they must end before this returns.
  for (std::thread& t : threads) t.join();
#endif
}

constexpr char kMagic[8] = {'G', 'B', 'G', 'L', 'Y', 'P', 'H', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr int kMaxSide = 4096;
constexpr std::uint32_t kMaxGlyphs = 65536;

// Builds the file in memory. Integers go out low byte first whatever the machine's order, so 1
// becomes 01 00 00 00; floats go out as their 32 bits and read back exactly.
class Writer {
 public:
  void u8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f32(float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    u32(v);
  }
  std::string out;
};

// The counterpart of Writer, over bytes it does not own. A read past the end returns 0 and sets
// short_, which stays set, so the decoder can read several fields and test once. pos never passes
// bytes.size(), which keeps the subtraction in has() from wrapping.
class Reader {
 public:
  explicit Reader(std::string_view b) : bytes(b) {}
  bool has(std::size_t n) const { return bytes.size() - pos >= n; }
  std::uint8_t u8() {
    if (!has(1)) {
      short_ = true;
      return 0;
    }
    return static_cast<std::uint8_t>(bytes[pos++]);
  }
  std::uint32_t u32() {
    if (!has(4)) {
      short_ = true;
      pos = bytes.size();
      return 0;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[pos++])) << (8 * i);
    return v;
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  float f32() {
    std::uint32_t v = u32();
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  std::string_view bytes;
  std::size_t pos = 0;
  bool short_ = false;
};

}  // namespace

// A binary search, so kerning must be sorted by pair. Glyphs 36 and 57 give the key 36 << 16 | 57
// = 2359353. Index 0 means the font lacks the character, so it gets no kerning.
float GlyphAtlas::kerning_of(int left, int right) const {
  if (left <= 0 || right <= 0 || kerning.empty()) return 0;
  const std::uint32_t key = static_cast<std::uint32_t>(left) << 16 | static_cast<std::uint32_t>(right & 0xFFFF);
  auto it = std::lower_bound(kerning.begin(), kerning.end(), key, [](const Kern& k, std::uint32_t p) { return k.pair < p; });
  return it != kerning.end() && it->pair == key ? it->advance : 0;
}

std::vector<char32_t> glyph_character_set() {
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

bool bake_glyph_atlas(const std::vector<unsigned char>& ttf, GlyphAtlas& out, std::string& error) {
  out = {};
  if (ttf.empty()) {
    error = "is empty";
    return false;
  }
  stbtt_fontinfo font{};
  const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font, ttf.data(), offset)) {
    error = "is not a TrueType font";
    return false;
  }
  const stbtt_fontinfo* f = &font;
  const float scale = stbtt_ScaleForMappingEmToPixels(f, GlyphAtlas::kBakeSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(f, &asc, &desc, &gap);
  out.ascent = asc * scale;
  out.descent = desc * scale;
  out.line_gap = gap * scale;

  // Every glyph's distance field, then the glyphs packed on shelves.
  struct Bitmap {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0, x = 0, y = 0;
  };
  // chars, glyphs and bitmaps share one index. They get their full size before the threads start,
  // since a resize during the bake would move the elements being written.
  out.chars = glyph_character_set();
  const std::vector<char32_t>& chars = out.chars;
  std::vector<Bitmap> bitmaps(chars.size());
  out.glyphs.resize(chars.size());
  parallel_for(chars.size(), [&](std::size_t i) {
    int index = stbtt_FindGlyphIndex(f, static_cast<int>(chars[i]));
    Glyph& g = out.glyphs[i];
    g.index = index;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(f, index, &adv, &lsb);
    g.advance = adv * scale;
    Bitmap& b = bitmaps[i];
    // The edge is stored as 128 and the value falls by 128 / 5 = 25.6 per pixel outwards, reaching
    // 0 at the end of the padding. Spaces and characters the font lacks get no bitmap but keep
    // their advance.
    if (index != 0 && !stbtt_IsGlyphEmpty(f, index))
      b.pixels = stbtt_GetGlyphSDF(f, scale, index, GlyphAtlas::kPadding, 128, 128.0f / GlyphAtlas::kPadding, &b.w, &b.h,
                                   &b.xoff, &b.yoff);
  });
  out.width = 1024;
  // Packing starts at 1 and leaves an empty pixel between glyphs, so linear filtering at a glyph's
  // border does not pick up its neighbour.
  int x = 1, y = 1, shelf = 0;
  std::vector<std::size_t> by_height(chars.size());
  for (std::size_t i = 0; i < by_height.size(); ++i) by_height[i] = i;
  // Tallest first, so glyphs on a shelf have similar heights and waste little space. The index
  // breaks ties because std::sort is not stable; the layout is then repeatable.
  std::sort(by_height.begin(), by_height.end(), [&](std::size_t a, std::size_t b) {
    return bitmaps[a].h != bitmaps[b].h ? bitmaps[a].h > bitmaps[b].h : a < b;
  });
  for (std::size_t i : by_height) {
    Bitmap& b = bitmaps[i];
    if (!b.pixels) continue;
    // When the row is full, a new shelf starts below the tallest glyph of this one: y = 1 and
    // shelf = 50 give y = 52.
    if (x + b.w + 1 > out.width) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    b.x = x;
    b.y = y;
    x += b.w + 1;
    shelf = std::max(shelf, b.h);
  }
  // Doubles until the last shelf and its margin fit: 300 rows need 512. The height must be final
  // before v0 and v1 are divided by it.
  out.height = 1;
  while (out.height < y + shelf + 1) out.height *= 2;
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    Bitmap& b = bitmaps[i];
    Glyph& g = out.glyphs[i];
    if (!b.pixels) continue;
    for (int row = 0; row < b.h; ++row)
      std::copy_n(b.pixels + row * b.w, b.w, out.pixels.begin() + (static_cast<std::ptrdiff_t>(b.y + row) * out.width + b.x));
    stbtt_FreeSDF(b.pixels, nullptr);
    g.visible = true;
    g.x0 = static_cast<float>(b.xoff);
    g.x1 = static_cast<float>(b.xoff + b.w);
    // yoff counts downwards from the baseline while the quad has y up, hence the signs: yoff = -30
    // and h = 40 give y1 = 30 and y0 = -10.
    g.y1 = static_cast<float>(-b.yoff);
    g.y0 = static_cast<float>(-(b.yoff + b.h));
    g.u0 = static_cast<float>(b.x) / out.width;
    g.u1 = static_cast<float>(b.x + b.w) / out.width;
    g.v0 = static_cast<float>(b.y) / out.height;
    g.v1 = static_cast<float>(b.y + b.h) / out.height;
  }

  // The kerning of every pair of the glyphs, looked up once here rather than
  // in the font's tables for every pair of every text drawn.
  std::vector<int> indices;
  for (const Glyph& g : out.glyphs)
    if (g.index > 0) indices.push_back(g.index);
  // Several characters can share a glyph, so duplicates go. The ascending order also makes the
  // joined rows come out sorted by pair, as kerning_of needs.
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  // One row per left glyph gives each task a vector of its own, so no lock is needed.
  std::vector<std::vector<GlyphAtlas::Kern>> rows(indices.size());
  parallel_for(indices.size(), [&](std::size_t l) {
    for (int right : indices)
      if (int k = stbtt_GetGlyphKernAdvance(f, indices[l], right))
        rows[l].push_back({static_cast<std::uint32_t>(indices[l]) << 16 | static_cast<std::uint32_t>(right), k * scale});
  });
  for (const auto& row : rows) out.kerning.insert(out.kerning.end(), row.begin(), row.end());
  return true;
}

std::string encode_glyph_atlas(const GlyphAtlas& a) {
  Writer w;
  w.out.reserve(64 + a.glyphs.size() * 48 + a.kerning.size() * 8 + a.pixels.size());
  w.out.append(kMagic, sizeof kMagic);
  w.u32(kVersion);
  w.f32(GlyphAtlas::kBakeSize);
  w.u32(GlyphAtlas::kPadding);
  w.f32(a.ascent);
  w.f32(a.descent);
  w.f32(a.line_gap);
  w.u32(static_cast<std::uint32_t>(a.width));
  w.u32(static_cast<std::uint32_t>(a.height));
  w.u32(static_cast<std::uint32_t>(a.glyphs.size()));
  for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
    const Glyph& g = a.glyphs[i];
    w.u32(i < a.chars.size() ? static_cast<std::uint32_t>(a.chars[i]) : 0);
    w.i32(g.index);
    for (float v : {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, g.advance}) w.f32(v);
    w.u8(g.visible ? 1 : 0);
  }
  w.u32(static_cast<std::uint32_t>(a.kerning.size()));
  for (const GlyphAtlas::Kern& k : a.kerning) {
    w.u32(k.pair);
    w.f32(k.advance);
  }
  // The pixels carry no length of their own: the decoder takes all that remains as width x height
  // bytes, so they must stay last.
  w.out.append(reinterpret_cast<const char*>(a.pixels.data()), a.pixels.size());
  return std::move(w.out);
}

bool decode_glyph_atlas(std::string_view bytes, GlyphAtlas& out, std::string& error) {
  out = {};
  auto fail = [&](const std::string& why) {
    error = why;
    out = {};
    return false;
  };
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return fail("is not a glyph atlas file");
  Reader r(bytes.substr(sizeof kMagic));
  // A file that ends before its version reads as 0 and is refused here too. A change to the layout
  // encode_glyph_atlas writes needs a new kVersion, or old files would be misread.
  if (std::uint32_t v = r.u32(); v != kVersion) return fail("is version " + std::to_string(v) + ", not " + std::to_string(kVersion));
  const float size = r.f32();
  const std::uint32_t padding = r.u32();
  if (size != GlyphAtlas::kBakeSize || padding != static_cast<std::uint32_t>(GlyphAtlas::kPadding))
    return fail("was baked with other settings (size " + std::to_string(size) + ", padding " + std::to_string(padding) + ")");
  out.ascent = r.f32();
  out.descent = r.f32();
  out.line_gap = r.f32();
  const std::uint32_t w = r.u32(), h = r.u32(), count = r.u32();
  if (r.short_) return fail("is cut short");
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return fail("has an atlas of " + std::to_string(w) + " x " + std::to_string(h));
  // A glyph takes 45 bytes: 4 for the character, 4 for the index, 9 x 4 for the floats and 1 for
  // the visible flag. Testing before the resizes keeps a bad count from causing a large
  // allocation, and the loop below cannot run short.
  if (count == 0 || count > kMaxGlyphs || !r.has(static_cast<std::size_t>(count) * 45)) return fail("has a bad glyph count");
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.chars.resize(count);
  out.glyphs.resize(count);
  auto inside = [](float lo, float hi) { return lo >= 0 && hi <= 1 && lo <= hi; };
  for (std::uint32_t i = 0; i < count; ++i) {
    Glyph& g = out.glyphs[i];
    out.chars[i] = static_cast<char32_t>(r.u32());
    g.index = r.i32();
    for (float* v : {&g.x0, &g.y0, &g.x1, &g.y1, &g.u0, &g.v0, &g.u1, &g.v1, &g.advance}) *v = r.f32();
    g.visible = r.u8() != 0;
    // The index must fit the 16 bits it has in a kerning pair. Comparisons with NaN are false, so
    // a visible glyph with NaN texture coordinates fails inside() as well.
    if (g.index < 0 || g.index > 0xFFFF || (g.visible && !(inside(g.u0, g.u1) && inside(g.v0, g.v1))))
      return fail("has a glyph outside the atlas (character " + std::to_string(out.chars[i]) + ")");
  }
  const std::uint32_t kerns = r.u32();
  if (r.short_ || !r.has(static_cast<std::size_t>(kerns) * 8)) return fail("is cut short in its kerning");
  out.kerning.resize(kerns);
  for (GlyphAtlas::Kern& k : out.kerning) {
    k.pair = r.u32();
    k.advance = r.f32();
  }
  if (!std::is_sorted(out.kerning.begin(), out.kerning.end(),
                      [](const GlyphAtlas::Kern& a, const GlyphAtlas::Kern& b) { return a.pair < b.pair; }))
    return fail("has its kerning out of order");
  const std::size_t px = static_cast<std::size_t>(w) * h;
  // An exact match is required, so missing pixels and trailing bytes are both refused.
  if (r.bytes.size() - r.pos != px)
    return fail("has " + std::to_string(r.bytes.size() - r.pos) + " bytes of pixels for a " + std::to_string(w) + " x " +
                std::to_string(h) + " atlas");
  out.pixels.assign(reinterpret_cast<const std::uint8_t*>(r.bytes.data() + r.pos),
                    reinterpret_cast<const std::uint8_t*>(r.bytes.data() + r.bytes.size()));
  return true;
}

}  // namespace render
