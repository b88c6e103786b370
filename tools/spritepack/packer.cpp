// gb-spritepack: MaxRects packer (see packer.h). Each rectangle occupies a
// cell of its size plus the padding; the rectangle sits inside the cell at
// padding/2, so neighbours stay `padding` apart and the page edge padding/2.
// A page is fitted by trying page sizes from the smallest area up.
#include "spritepack/packer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <limits>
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
  MaxRectsPage(int w, int h) : free_{{0, 0, w, h}} {}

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

// Packs the rectangles `run` (indices into `sizes`) onto one w x h page,
// largest first (by longer side, then area, then position in `run`, so the
// result depends only on the input). False when they do not all fit.
bool pack_page(const std::vector<PackSize>& sizes, const std::vector<size_t>& run, int w, int h, int pad,
               std::vector<Placement>& placements, int& used_w, int& used_h) {
  std::vector<size_t> order = run;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const PackSize &A = sizes[a], &B = sizes[b];
    int la = std::max(A.w, A.h), lb = std::max(B.w, B.h);
    if (la != lb) return la > lb;
    return long(A.w) * A.h > long(B.w) * B.h;
  });
  MaxRectsPage page(w, h);
  for (size_t index : order) {
    Rect cell{};
    long s, l;
    if (!page.find(sizes[index].w + pad, sizes[index].h + pad, cell, s, l)) return false;
    page.place(cell);
    placements[index] = {0, cell.x + pad / 2, cell.y + pad / 2};
  }
  used_w = page.used_w();
  used_h = page.used_h();
  return true;
}

// The page sides tried when fitting a page to its content.
std::vector<int> candidate_sides(const PackOptions& options) {
  std::vector<int> sides;
  if (options.power_of_two) {
    for (int v = 1; v < options.max_page_size; v *= 2) sides.push_back(v);
  } else {
    for (int v = 32; v < options.max_page_size; v += 32) sides.push_back(v);
  }
  sides.push_back(options.max_page_size);
  return sides;
}

}  // namespace

PackResult pack_rectangles(const std::vector<PackSize>& sizes, const PackOptions& options) {
  const int pad = options.padding;
  if (options.max_page_size <= 0 || pad < 0) throw std::runtime_error("page size must be positive and padding not negative");
  for (const auto& [group, size] : options.group_page_size)
    if (size <= 0 || size > options.max_page_size)
      throw std::runtime_error("group " + std::to_string(group) + "'s page size " + std::to_string(size) +
                               " is not within 1.." + std::to_string(options.max_page_size));

  for (size_t i = 0; i < sizes.size(); ++i) {
    const PackSize& s = sizes[i];
    if (s.w <= 0 || s.h <= 0)
      throw std::runtime_error("rectangle " + std::to_string(i) + " has an empty size " + std::to_string(s.w) +
                               "x" + std::to_string(s.h));
    if (s.w + pad > options.max_page_size || s.h + pad > options.max_page_size)
      throw std::runtime_error("rectangle " + std::to_string(i) + " (" + std::to_string(s.w) + "x" +
                               std::to_string(s.h) + ") does not fit a " + std::to_string(options.max_page_size) +
                               " page with " + std::to_string(pad) + " px padding");
  }

  std::map<int, std::vector<size_t>> groups;
  for (size_t i = 0; i < sizes.size(); ++i) groups[sizes[i].group].push_back(i);

  PackResult result;
  result.placements.resize(sizes.size());
  std::vector<Placement> trial(sizes.size());
  int used_w = 0, used_h = 0;
  for (const auto& [group, members] : groups) {
    auto own = options.group_page_size.find(group);
    const int max = own == options.group_page_size.end() ? options.max_page_size : own->second;
    for (size_t i : members)
      if (sizes[i].w + pad > max || sizes[i].h + pad > max)
        throw std::runtime_error("rectangle " + std::to_string(i) + " (" + std::to_string(sizes[i].w) + "x" +
                                 std::to_string(sizes[i].h) + ") does not fit its group's " + std::to_string(max) +
                                 " page with " + std::to_string(pad) + " px padding");
    // Candidate page sizes, smallest area first, then the squarer, then the wider.
    PackOptions group_options = options;
    group_options.max_page_size = max;
    const std::vector<int> sides = candidate_sides(group_options);
    std::vector<PackSize> candidates;
    for (int w : sides)
      for (int h : sides) candidates.push_back({w, h});
    std::stable_sort(candidates.begin(), candidates.end(), [](const PackSize& a, const PackSize& b) {
      long aa = long(a.w) * a.h, ab = long(b.w) * b.h;
      if (aa != ab) return aa < ab;
      int da = std::abs(a.w - a.h), db = std::abs(b.w - b.h);
      if (da != db) return da < db;
      return a.w > b.w;
    });
    size_t begin = 0;
    while (begin < members.size()) {
      // The longest run from `begin` that one page of the largest size holds.
      auto run_of = [&](size_t n) { return std::vector<size_t>(members.begin() + long(begin), members.begin() + long(begin + n)); };
      size_t n = members.size() - begin;
      if (!pack_page(sizes, run_of(n), max, max, pad, trial, used_w, used_h)) {
        size_t lo = 1, hi = n - 1;  // one always fits (checked above)
        while (lo < hi) {
          size_t mid = (lo + hi + 1) / 2;
          if (pack_page(sizes, run_of(mid), max, max, pad, trial, used_w, used_h)) lo = mid;
          else hi = mid - 1;
        }
        n = lo;
      }
      const std::vector<size_t> run = run_of(n);
      // The smallest page that holds the run.
      long area = 0;
      int widest = 0, tallest = 0;
      for (size_t i : run) {
        area += long(sizes[i].w + pad) * (sizes[i].h + pad);
        widest = std::max(widest, sizes[i].w + pad);
        tallest = std::max(tallest, sizes[i].h + pad);
      }
      bool packed = false;
      for (const PackSize& c : candidates) {
        if (c.w < widest || c.h < tallest || long(c.w) * c.h < area) continue;
        if ((packed = pack_page(sizes, run, c.w, c.h, pad, trial, used_w, used_h))) break;
      }
      if (!packed) pack_page(sizes, run, max, max, pad, trial, used_w, used_h);  // the largest page always holds it
      const int page = int(result.pages.size());
      for (size_t i : run) result.placements[i] = {page, trial[i].x, trial[i].y};
      // Cut the page down to what is on it.
      PackSize s{used_w, used_h};
      if (options.power_of_two) {
        s.w = std::min(max, round_up_power_of_two(s.w));
        s.h = std::min(max, round_up_power_of_two(s.h));
      } else {
        s.w = std::min(max, (s.w + 3) / 4 * 4);
        s.h = std::min(max, (s.h + 3) / 4 * 4);
      }
      result.pages.push_back(s);
      begin += n;
    }
  }
  return result;
}

}  // namespace gb::spritepack
