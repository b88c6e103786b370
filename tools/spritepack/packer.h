// gb-spritepack: the atlas packer (tools/spritepack). A MaxRects packer with
// best-short-side fit that keeps `padding` pixels between any two rectangles.
// Rectangles of one group share pages that hold nothing else, so what one
// screen draws sits on one page (or a few); each page is as small as its
// content allows.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gb::spritepack {

struct PackSize {
  int w = 0;
  int h = 0;
  int group = 0;  // rectangles of different groups never share a page
};

struct Placement {
  int page = 0;
  int x = 0;  // top-left corner of the rectangle itself, in page pixels
  int y = 0;
};

struct PackOptions {
  int max_page_size = 2048;  // square pages, pixels
  int padding = 2;           // pixels between two rectangles; half of it towards a page edge
  bool power_of_two = true;  // page sides powers of two; otherwise multiples of 4
  std::map<int, int> group_page_size;  // groups whose pages are smaller than max_page_size
};

struct PackResult {
  std::vector<Placement> placements;  // same order as the input sizes
  std::vector<PackSize> pages;        // final page sizes
};

// Packs the rectangles, group by group (ascending group number). A group
// that one page cannot hold is cut into runs in input order, each as long as
// one page takes, so rectangles given side by side (a carousel's pictures)
// stay on one page. Each page is the smallest (by area, then the squarer)
// that holds its rectangles. Throws std::runtime_error naming the index of a
// rectangle that cannot fit on an empty page.
PackResult pack_rectangles(const std::vector<PackSize>& sizes, const PackOptions& options);

}  // namespace gb::spritepack
