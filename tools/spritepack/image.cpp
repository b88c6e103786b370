// gb-spritepack: image helpers (see image.h).
#include "spritepack/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace gb::spritepack {

// Does the pixel work between a sprite's raster and its atlas page. A PNG is decoded to four
// channels whatever it holds, and copied out of stb's buffer so that the Image owns its pixels.
// Bleeding changes an image in place and should come before blit_extruded, which copies all four
// channels as they are and so carries the bled colours into the page.
Image load_png(const std::string& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) throw std::runtime_error(path + ": cannot decode PNG (" + std::string(stbi_failure_reason()) + ")");
  Image img(w, h);
  std::copy(data, data + size_t(w) * size_t(h) * 4, img.rgba.begin());
  stbi_image_free(data);
  return img;
}

void write_png(const std::string& path, const Image& image) {
  if (!stbi_write_png(path.c_str(), image.w, image.h, 4, image.rgba.data(), image.w * 4))
    throw std::runtime_error(path + ": cannot write PNG");
}

void bleed_transparent_colour(Image& image, int passes) {
  // `known` marks pixels whose colour counts: visible ones, then each ring
  // that received a colour in an earlier pass.
  std::vector<std::uint8_t> known(size_t(image.w) * size_t(image.h));
  for (int y = 0; y < image.h; ++y)
    for (int x = 0; x < image.w; ++x) known[size_t(y) * size_t(image.w) + size_t(x)] = image.at(x, y)[3] != 0;

  for (int pass = 0; pass < passes; ++pass) {
    // Pixels coloured in this pass are marked only in `next`, so they do not feed their neighbours
    // until the following pass and the scan direction leaves no trace.
    std::vector<std::uint8_t> next = known;
    bool changed = false;
    for (int y = 0; y < image.h; ++y) {
      for (int x = 0; x < image.w; ++x) {
        if (known[size_t(y) * size_t(image.w) + size_t(x)]) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= image.w || ny >= image.h) continue;
            if (!known[size_t(ny) * size_t(image.w) + size_t(nx)]) continue;
            const std::uint8_t* p = image.at(nx, ny);
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            ++count;
          }
        }
        if (count == 0) continue;
        std::uint8_t* p = image.at(x, y);
        // Adding half the count rounds to nearest: a sum of 10 over 4 neighbours gives 12 / 4 = 3,
        // not 2.
        for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((sum[c] + count / 2) / count);
        next[size_t(y) * size_t(image.w) + size_t(x)] = 1;
        changed = true;
      }
    }
    known.swap(next);
    if (!changed) break;
  }
}

// Offsets outside src are clamped to its nearest edge pixel: with a width of 4 and extrude 2, dx
// runs from -2 to 5 and reads columns 0 0 0 1 2 3 3 3. Corners repeat the corner pixel.
void blit_extruded(const Image& src, Image& dst, int x, int y, int extrude) {
  for (int dy = -extrude; dy < src.h + extrude; ++dy) {
    int ty = y + dy;
    if (ty < 0 || ty >= dst.h) continue;
    int sy = std::clamp(dy, 0, src.h - 1);
    for (int dx = -extrude; dx < src.w + extrude; ++dx) {
      int tx = x + dx;
      if (tx < 0 || tx >= dst.w) continue;
      int sx = std::clamp(dx, 0, src.w - 1);
      std::copy_n(src.at(sx, sy), 4, dst.at(tx, ty));
    }
  }
}

}  // namespace gb::spritepack
