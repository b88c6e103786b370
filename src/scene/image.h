// image.h: RGBA pictures in memory, PNG decode and encode. Run-time sprites
// (banner pictures, camera frames) are made from these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
  bool empty() const { return width <= 0 || height <= 0; }
};

// Decodes PNG bytes (nothing else: other formats are refused before any
// decoder sees them). Refuses pictures larger than max_w x max_h; `error`
// says why on failure.
std::optional<Image> decode_image(std::string_view bytes, int max_w = 4096, int max_h = 4096,
                                  std::string* error = nullptr);
std::string encode_png(const Image& img);

// Decodes an atlas page: a PNG of 8-bit RGBA rows, not interlaced (what the
// sprite tool writes), is inflated a row at a time straight into the
// picture, so decoding holds the file and the picture and nothing else the
// size of the picture. Any other PNG goes to decode_image(); the browser
// build, which reads no PNG pages, always does so.
std::optional<Image> decode_page_png(std::string_view bytes, int max_w, int max_h, std::string* error = nullptr);

// Reads an atlas page the browser's page wrote itself (web/js/assets.js):
// an uncompressed 32-bit true-colour TGA (BGRA, no id or colour map, rows
// top to bottom or bottom to top), exactly as long as its size says. No
// general decoder sees these bytes; anything else is refused.
std::optional<Image> decode_page_tga(std::string_view bytes, int max_w, int max_h, std::string* error = nullptr);

}  // namespace scene
