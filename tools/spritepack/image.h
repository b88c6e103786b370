// gb-spritepack: RGBA8 images for the atlas: PNG in and out (stb), copying a
// sprite into a page with its edge pixels extruded into the padding, and
// bleeding colour into fully transparent pixels so filtering shows no dark fringe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gb::spritepack {

struct Image {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel, straight alpha

  Image() = default;
  Image(int width, int height) : w(width), h(height), rgba(size_t(width) * size_t(height) * 4, 0) {}
  std::uint8_t* at(int x, int y) { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

// Throws std::runtime_error naming the file when it cannot be read.
Image load_png(const std::string& path);
void write_png(const std::string& path, const Image& image);

// Gives every fully transparent pixel next to a visible one the average colour
// of its visible neighbours (alpha stays 0); repeats `passes` times outwards.
void bleed_transparent_colour(Image& image, int passes);

// Copies src into dst at (x, y) and repeats its outermost rows and columns
// `extrude` pixels outwards, clipped to dst.
void blit_extruded(const Image& src, Image& dst, int x, int y, int extrude);

}  // namespace gb::spritepack
