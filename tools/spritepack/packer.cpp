// gb-spritepack: MaxRects packer (see packer.h). Each rectangle occupies a
// cell of its size plus the padding; the rectangle sits inside the cell at
// padding/2, so neighbours stay `padding` apart and the page edge padding/2.
#include "spritepack/packer.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace gb::spritepack {
namespace {

struct Rect {
  int x, y, w, h;
};

bool contains(const Rect& a, const Rect& b) {
  return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

bool intersects(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class MaxRectsPage {
 public:
  explicit MaxRectsPage(int size) : free_{{0, 0, size, size}} {}

  // Best short-side fit: the free rectangle that leaves the smallest leftover
  // on its shorter side. Returns false when nothing fits.
  bool find(int w, int h, Rect& out, long& short_score, long& long_score) const {
    bool found = false;
    short_score = std::numeric_limits<long>::max();
    long_score = std::numeric_limits<long>::max();
    for (const Rect& f : free_) {
      if (w > f.w || h > f.h) continue;
      long dw = f.w - w, dh = f.h - h;
      long s = std::min(dw, dh), l = std::max(dw, dh);
      if (s < short_score || (s == short_score && l < long_score)) {
        out = {f.x, f.y, w, h};
        short_score = s;
        long_score = l;
        found = true;
      }
    }
    return found;
  }

  void place(const Rect& r) {
    std::vector<Rect> next;
    next.reserve(free_.size() + 4);
    for (const Rect& f : free_) {
      if (!intersects(f, r)) {
        next.push_back(f);
        continue;
      }
      if (r.x > f.x) next.push_back({f.x, f.y, r.x - f.x, f.h});
      if (r.x + r.w < f.x + f.w) next.push_back({r.x + r.w, f.y, f.x + f.w - (r.x + r.w), f.h});
      if (r.y > f.y) next.push_back({f.x, f.y, f.w, r.y - f.y});
      if (r.y + r.h < f.y + f.h) next.push_back({f.x, r.y + r.h, f.w, f.y + f.h - (r.y + r.h)});
    }
    // Drop free rectangles that lie inside another one.
    std::vector<Rect> pruned;
    pruned.reserve(next.size());
    for (size_t i = 0; i < next.size(); ++i) {
      bool inside = false;
      for (size_t j = 0; j < next.size() && !inside; ++j) {
        if (i == j || !contains(next[j], next[i])) continue;
        // Of two equal rectangles keep the first.
        inside = !contains(next[i], next[j]) || j < i;
      }
      if (!inside) pruned.push_back(next[i]);
    }
    free_ = std::move(pruned);
    used_w_ = std::max(used_w_, r.x + r.w);
    used_h_ = std::max(used_h_, r.y + r.h);
  }

  int used_w() const { return used_w_; }
  int used_h() const { return used_h_; }

 private:
  std::vector<Rect> free_;
  int used_w_ = 0;
  int used_h_ = 0;
};

int round_up_power_of_two(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

}  // namespace

PackResult pack_rectangles(const std::vector<PackSize>& sizes, const PackOptions& options) {
  const int page = options.max_page_size;
  const int pad = options.padding;
  if (page <= 0 || pad < 0) throw std::runtime_error("page size must be positive and padding not negative");

  for (size_t i = 0; i < sizes.size(); ++i) {
    const PackSize& s = sizes[i];
    if (s.w <= 0 || s.h <= 0)
      throw std::runtime_error("rectangle " + std::to_string(i) + " has an empty size " + std::to_string(s.w) +
                               "x" + std::to_string(s.h));
    if (s.w + pad > page || s.h + pad > page)
      throw std::runtime_error("rectangle " + std::to_string(i) + " (" + std::to_string(s.w) + "x" +
                               std::to_string(s.h) + ") does not fit a " + std::to_string(page) +
                               " page with " + std::to_string(pad) + " px padding");
  }

  // Largest first: by longer side, then area, then input order (stable, so
  // the result depends only on the input).
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const PackSize &A = sizes[a], &B = sizes[b];
    int la = std::max(A.w, A.h), lb = std::max(B.w, B.h);
    if (la != lb) return la > lb;
    return long(A.w) * A.h > long(B.w) * B.h;
  });

  PackResult result;
  result.placements.resize(sizes.size());
  std::vector<MaxRectsPage> pages;
  for (size_t index : order) {
    const int cw = sizes[index].w + pad, ch = sizes[index].h + pad;
    Rect cell{};
    int chosen = -1;
    for (size_t p = 0; p < pages.size() && chosen < 0; ++p) {
      long s, l;
      if (pages[p].find(cw, ch, cell, s, l)) chosen = int(p);
    }
    if (chosen < 0) {
      pages.emplace_back(page);
      long s, l;
      pages.back().find(cw, ch, cell, s, l);
      chosen = int(pages.size() - 1);
    }
    pages[size_t(chosen)].place(cell);
    result.placements[index] = {chosen, cell.x + pad / 2, cell.y + pad / 2};
  }

  for (const MaxRectsPage& p : pages) {
    PackSize s{p.used_w(), p.used_h()};
    if (options.power_of_two) {
      s.w = std::min(page, round_up_power_of_two(s.w));
      s.h = std::min(page, round_up_power_of_two(s.h));
    }
    result.pages.push_back(s);
  }
  return result;
}

}  // namespace gb::spritepack
