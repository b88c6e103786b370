// gb-spritepack: the atlas packer (tools/spritepack). A MaxRects packer with
// best-short-side fit that spreads rectangles over as few pages as it can and
// keeps `padding` pixels between any two rectangles.
#pragma once

#include <string>
#include <vector>

namespace gb::spritepack {

struct PackSize {
  int w = 0;
  int h = 0;
};

struct Placement {
  int page = 0;
  int x = 0;  // top-left corner of the rectangle itself, in page pixels
  int y = 0;
};

struct PackOptions {
  int max_page_size = 2048;  // square pages, pixels
  int padding = 2;           // pixels between two rectangles; half of it towards a page edge
  bool power_of_two = true;  // shrink each page to the smallest power of two that holds its content
};

struct PackResult {
  std::vector<Placement> placements;  // same order as the input sizes
  std::vector<PackSize> pages;        // final page sizes
};

// Packs the rectangles. Throws std::runtime_error naming the index of a
// rectangle that cannot fit on an empty page.
PackResult pack_rectangles(const std::vector<PackSize>& sizes, const PackOptions& options);

}  // namespace gb::spritepack
