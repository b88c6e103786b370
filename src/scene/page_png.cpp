// page_png.cpp: atlas pages decoded a row at a time (image.h,
// decode_page_png). stb's decoder inflates a whole picture into a buffer of
// its own and unfilters it into another, and the game then copied that into
// its Image: three pictures' worth of memory for each page being read. Here
// zlib inflates each row into a one-row buffer, unfiltered into its place.
#include "scene/image.h"

#ifndef __EMSCRIPTEN__
#include <zlib.h>
#endif

#include <cstdlib>
#include <cstring>
#include <vector>

namespace scene {

#ifdef __EMSCRIPTEN__

std::optional<Image> decode_page_png(std::string_view bytes, int max_w, int max_h, std::string* error) {
  return decode_image(bytes, max_w, max_h, error);
}

#else

namespace {

std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes a row's filter: `filtered` is the row after its filter byte, `out`
// its place in the picture, `prior` the row above (null for the first).
bool unfilter(int type, const std::uint8_t* filtered, std::uint8_t* out, const std::uint8_t* prior, std::size_t n) {
  constexpr std::size_t bpp = 4;
  switch (type) {
    case 0: std::memcpy(out, filtered, n); return true;
    case 1:
      for (std::size_t i = 0; i < n; ++i) out[i] = std::uint8_t(filtered[i] + (i >= bpp ? out[i - bpp] : 0));
      return true;
    case 2:
      for (std::size_t i = 0; i < n; ++i) out[i] = std::uint8_t(filtered[i] + (prior ? prior[i] : 0));
      return true;
    case 3:
      for (std::size_t i = 0; i < n; ++i)
        out[i] = std::uint8_t(filtered[i] + (((i >= bpp ? out[i - bpp] : 0) + (prior ? prior[i] : 0)) >> 1));
      return true;
    case 4:
      for (std::size_t i = 0; i < n; ++i) {
        const int a = i >= bpp ? out[i - bpp] : 0, b = prior ? prior[i] : 0, c = prior && i >= bpp ? prior[i - bpp] : 0;
        out[i] = std::uint8_t(filtered[i] + paeth(a, b, c));
      }
      return true;
    default: return false;
  }
}

std::optional<Image> fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<Image> decode_page_png(std::string_view bytes, int max_w, int max_h, std::string* error) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // The header must be the first chunk: 8-bit RGBA, deflate, no interlace.
  if (bytes.size() < 33 || bytes.substr(0, 8) != kSignature || be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
    return decode_image(bytes, max_w, max_h, error);
  const std::uint32_t w = be32(data + 16), h = be32(data + 20);
  if (data[24] != 8 || data[25] != 6 || data[26] != 0 || data[27] != 0 || data[28] != 0 || w == 0 || h == 0)
    return decode_image(bytes, max_w, max_h, error);
  if (w > static_cast<std::uint32_t>(max_w) || h > static_cast<std::uint32_t>(max_h))
    return fail(error, "picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
                           std::to_string(max_w) + "x" + std::to_string(max_h));

  Image img;
  img.width = static_cast<int>(w);
  img.height = static_cast<int>(h);
  const std::size_t stride = std::size_t{w} * 4;
  img.rgba.resize(stride * h);
  std::vector<std::uint8_t> row(stride + 1);

  z_stream z{};
  if (inflateInit(&z) != Z_OK) return fail(error, "zlib could not be started");
  struct End {
    z_stream& z;
    ~End() { inflateEnd(&z); }
  } end{z};

  std::uint32_t y = 0;
  std::size_t filled = 0;  // bytes of `row` inflated so far
  bool stream_end = false;
  for (std::size_t at = 8; at + 12 <= bytes.size() && y < h && !stream_end;) {
    const std::uint32_t length = be32(data + at);
    if (length > bytes.size() - at - 12) return fail(error, "picture data cut short");
    const unsigned char* type = data + at + 4;
    const unsigned char* chunk = data + at + 8;
    at += 12 + std::size_t{length};
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "IDAT", 4) != 0) continue;
    z.next_in = const_cast<Bytef*>(chunk);
    z.avail_in = length;
    while (z.avail_in > 0 && y < h) {
      z.next_out = row.data() + filled;
      z.avail_out = static_cast<uInt>(row.size() - filled);
      const int rc = inflate(&z, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
        return fail(error, std::string("picture could not be decoded (") + (z.msg ? z.msg : "corrupt data") + ")");
      filled = row.size() - z.avail_out;
      if (filled == row.size()) {
        std::uint8_t* out = img.rgba.data() + std::size_t{y} * stride;
        if (!unfilter(row[0], row.data() + 1, out, y ? out - stride : nullptr, stride))
          return fail(error, "picture could not be decoded (bad row filter)");
        ++y;
        filled = 0;
      }
      if (rc == Z_STREAM_END) {
        stream_end = true;
        break;
      }
      if (rc == Z_BUF_ERROR && z.avail_in > 0 && z.avail_out > 0) return fail(error, "picture could not be decoded");
    }
  }
  if (y < h) return fail(error, "picture data cut short (" + std::to_string(y) + " of " + std::to_string(h) + " rows)");
  return img;
}

#endif

}  // namespace scene
