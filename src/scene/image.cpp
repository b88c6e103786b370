// image.cpp: picture decoding and PNG encoding with stb. On the desktop the
// stb implementations come from Debian's libstb; the web build compiles them
// here (GB_STB_HEADER_ONLY).
#include "scene/image.h"

#include <climits>
#include <cstring>
#include <utility>

#ifdef GB_STB_HEADER_ONLY
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace scene {

namespace {

// Converts between encoded pictures and tightly packed RGBA rows, top row first. Both decoders
// check format and size before allocating pixels, and report failure through one helper that fills
// the optional error text and returns nothing. PNG work is done by stb, while the TGA reader
// accepts one fixed layout and copies its rows itself. The encoder reports failure as an empty
// string.
std::optional<Image> fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

// stb's write callback: `context` is the output string given to encode_png()'s write call, and
// appending keeps the result whole however many pieces arrive.
void append_bytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::optional<Image> decode_image(std::string_view bytes, int max_w, int max_h, std::string* error) {
  if (bytes.empty()) return fail(error, "no picture data");
  // stb takes the length as an int, so this check must come before the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail(error, "picture data too large");
  // PNG only: every picture of the game and its servers is one, and stb's
  // readers of the other formats are more than outside data should reach.
  static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.substr(0, kPngSignature.size()) != kPngSignature) return fail(error, "not a PNG picture");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, comp = 0;
  // The header first, so a huge picture is refused before any pixel memory.
  if (!stbi_info_from_memory(data, len, &w, &h, &comp)) {
    const char* why = stbi_failure_reason();
    return fail(error, std::string("not a picture stb can read (") + (why ? why : "unknown format") + ")");
  }
  if (w <= 0 || h <= 0) return fail(error, "picture has no pixels");
  if (w > max_w || h > max_h)
    return fail(error, "picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
                           std::to_string(max_w) + "x" + std::to_string(max_h));
  int dw = 0, dh = 0, dc = 0;
  // The final 4 makes stb return four channels whatever the file holds; dc receives the file's own
  // count, so sizes below use 4 and not dc.
  stbi_uc* pixels = stbi_load_from_memory(data, len, &dw, &dh, &dc, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    return fail(error, std::string("picture could not be decoded (") + (why ? why : "unknown error") + ")");
  }
  Image img;
  img.width = dw;
  img.height = dh;
  // The pixels are copied because the buffer belongs to stb and must go back through
  // stbi_image_free(). Widening before multiplying keeps the byte count from overflowing an int.
  img.rgba.assign(pixels, pixels + static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * 4);
  stbi_image_free(pixels);
  return img;
}

std::optional<Image> decode_page_tga(std::string_view bytes, int max_w, int max_h, std::string* error) {
  constexpr std::size_t kHeader = 18;
  // The header bytes are indexed directly below, so all 18 must be there first.
  if (bytes.size() < kHeader) return fail(error, "not an atlas page (shorter than a TGA header)");
  auto u8 = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // Width and height are 16-bit little-endian: bytes 0x00 0x04 give 1024.
  const int w = u8(12) | (u8(13) << 8), h = u8(14) | (u8(15) << 8);
  const unsigned char descriptor = u8(17);
  // The low four descriptor bits must say 8 alpha bits, and the 0xd0 mask refuses right-to-left
  // rows and the two top bits. Bit 0x20, the row order, is left free, so 0x08 and 0x28 both pass.
  if (u8(0) != 0 || u8(1) != 0 || u8(2) != 2 || u8(16) != 32 || (descriptor & 0x0f) != 8 || (descriptor & 0xd0) != 0)
    return fail(error, "not an atlas page (an uncompressed 32-bit TGA)");
  if (w <= 0 || h <= 0 || w > max_w || h > max_h)
    return fail(error, "atlas page is " + std::to_string(w) + "x" + std::to_string(h) + ", not within " +
                           std::to_string(max_w) + "x" + std::to_string(max_h));
  const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  // The exact length keeps every row copy below inside the input; a 2x2 page must be 18 + 16 = 34
  // bytes.
  if (bytes.size() != kHeader + pixels * 4) return fail(error, "atlas page is not as long as its size says");
  const bool top_down = (descriptor & 0x20) != 0;
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(pixels * 4);
  const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    // Bottom-up files are flipped here: with h = 3, output row 0 comes from stored row 2.
    const std::size_t src_row = kHeader + static_cast<std::size_t>(top_down ? y : h - 1 - y) * row_bytes;
    std::uint8_t* dst = img.rgba.data() + static_cast<std::size_t>(y) * row_bytes;
    std::memcpy(dst, bytes.data() + src_row, row_bytes);
    for (std::size_t i = 0; i < row_bytes; i += 4) std::swap(dst[i], dst[i + 2]);  // BGRA to RGBA
  }
  return img;
}

std::string encode_png(const Image& img) {
  // The row stride, width * 4, is passed as an int and must fit one. The buffer size must match
  // too, since stb reads height full rows from the pointer without knowing its length.
  if (img.empty() || img.width > INT_MAX / 4 || img.rgba.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4)
    return {};
  std::string out;
  if (!stbi_write_png_to_func(append_bytes, &out, img.width, img.height, 4, img.rgba.data(), img.width * 4))
    return {};
  return out;
}

}  // namespace scene
