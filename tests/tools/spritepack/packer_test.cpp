// Tests of the atlas packer (tools/spritepack/packer.h): for a table of size
// sets, every rectangle lands inside its page, keeps the padding from every
// other rectangle, shares its page only with its own group (in runs of the
// input order), and the pages are as few and as small as promised.
#include "spritepack/packer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace gb::spritepack {
namespace {

std::vector<PackSize> repeat(int count, int w, int h) { return std::vector<PackSize>(size_t(count), PackSize{w, h}); }

std::vector<PackSize> random_sizes(int count, int lo, int hi, std::uint32_t seed) {
  std::vector<PackSize> out;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    int w = lo + int((seed >> 8) % std::uint32_t(hi - lo + 1));
    seed = seed * 1664525u + 1013904223u;
    int h = lo + int((seed >> 8) % std::uint32_t(hi - lo + 1));
    out.push_back({w, h});
  }
  return out;
}

std::vector<PackSize> in_group(std::vector<PackSize> v, int group) {
  for (PackSize& s : v) s.group = group;
  return v;
}

std::vector<PackSize> concat(std::vector<PackSize> a, const std::vector<PackSize>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct PackCase {
  std::string name;
  std::vector<PackSize> sizes;
  PackOptions options;
  int expected_pages;      // -1: not checked
  PackSize first_page{};   // 0x0: not checked
  double max_waste = 0;    // > 0: every page's area at most this times its cells' (size plus padding)
};

void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class PackerTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackerTest, PlacesEveryRectangleInsideItsPageAndApartFromTheOthers) {
  const PackCase& c = GetParam();
  const int pad = c.options.padding;
  PackResult r = pack_rectangles(c.sizes, c.options);
  ASSERT_EQ(r.placements.size(), c.sizes.size());
  if (c.expected_pages >= 0) {
    EXPECT_EQ(int(r.pages.size()), c.expected_pages);
  }
  if (c.first_page.w > 0) {
    ASSERT_FALSE(r.pages.empty());
    EXPECT_EQ(r.pages[0].w, c.first_page.w);
    EXPECT_EQ(r.pages[0].h, c.first_page.h);
  }

  for (const PackSize& p : r.pages) {
    EXPECT_LE(p.w, c.options.max_page_size);
    EXPECT_LE(p.h, c.options.max_page_size);
    if (c.options.power_of_two) {
      EXPECT_EQ(p.w & (p.w - 1), 0) << p.w;
      EXPECT_EQ(p.h & (p.h - 1), 0) << p.h;
    }
  }
  std::vector<int> used_per_page(r.pages.size(), 0);
  for (size_t i = 0; i < c.sizes.size(); ++i) {
    const Placement& a = r.placements[i];
    ASSERT_GE(a.page, 0);
    ASSERT_LT(a.page, int(r.pages.size()));
    ++used_per_page[size_t(a.page)];
    const PackSize& page = r.pages[size_t(a.page)];
    EXPECT_GE(a.x, pad / 2) << "rectangle " << i;
    EXPECT_GE(a.y, pad / 2) << "rectangle " << i;
    EXPECT_LE(a.x + c.sizes[i].w, page.w) << "rectangle " << i;
    EXPECT_LE(a.y + c.sizes[i].h, page.h) << "rectangle " << i;
  }
  for (int n : used_per_page) EXPECT_GT(n, 0) << "an empty page";

  // A page holds one group; a group's pages follow the input order.
  std::vector<int> page_group(r.pages.size(), -1);
  std::vector<long> cells(r.pages.size(), 0);
  std::vector<int> last_page_of_group(64, -1);
  for (size_t i = 0; i < c.sizes.size(); ++i) {
    const Placement& a = r.placements[i];
    int& g = page_group[size_t(a.page)];
    if (g < 0) g = c.sizes[i].group;
    EXPECT_EQ(g, c.sizes[i].group) << "rectangle " << i << " on a page of another group";
    int& last = last_page_of_group[size_t(c.sizes[i].group)];
    EXPECT_GE(a.page, last) << "rectangle " << i << " goes back to an earlier page of its group";
    last = a.page;
    cells[size_t(a.page)] += long(c.sizes[i].w + pad) * (c.sizes[i].h + pad);
  }
  for (size_t p = 0; p < r.pages.size(); ++p) {
    auto own = c.options.group_page_size.find(page_group[p]);
    if (own == c.options.group_page_size.end()) continue;
    EXPECT_LE(r.pages[p].w, own->second) << "page " << p;
    EXPECT_LE(r.pages[p].h, own->second) << "page " << p;
  }
  if (c.max_waste > 0) {
    for (size_t p = 0; p < r.pages.size(); ++p) {
      EXPECT_LE(double(r.pages[p].w) * r.pages[p].h, c.max_waste * double(cells[p]))
          << "page " << p << " is " << r.pages[p].w << "x" << r.pages[p].h;
    }
  }

  for (size_t i = 0; i < c.sizes.size(); ++i) {
    for (size_t j = i + 1; j < c.sizes.size(); ++j) {
      const Placement &a = r.placements[i], &b = r.placements[j];
      if (a.page != b.page) continue;
      const PackSize &sa = c.sizes[i], &sb = c.sizes[j];
      // Apart means a gap of at least `pad` along x or along y.
      bool apart = a.x + sa.w + pad <= b.x || b.x + sb.w + pad <= a.x || a.y + sa.h + pad <= b.y ||
                   b.y + sb.h + pad <= a.y;
      ASSERT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap or touch";
    }
  }
}

PackOptions opts(int page, int pad, bool pot = true) {
  PackOptions o;
  o.max_page_size = page;
  o.padding = pad;
  o.power_of_two = pot;
  return o;
}

PackOptions with_group_page(PackOptions o, int group, int size) {
  o.group_page_size[group] = size;
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PackerTest,
    ::testing::Values(
        PackCase{"one_sprite_shrinks_the_page", repeat(1, 100, 30), opts(2048, 2), 1, {128, 32}},
        PackCase{"sixteen_quarter_tiles_fill_one_page_exactly", repeat(16, 510, 510), opts(2048, 2), 1, {2048, 2048}},
        PackCase{"one_sprite_as_large_as_the_page_allows", repeat(1, 2046, 2046), opts(2048, 2), 1},
        PackCase{"large_squares_spill_onto_more_pages", repeat(20, 1000, 1000), opts(2048, 2), 5},
        PackCase{"many_small_icons", repeat(300, 64, 64), opts(2048, 2), 1},
        PackCase{"mixed_random_sizes", random_sizes(400, 1, 300, 7), opts(2048, 2), -1},
        PackCase{"long_thin_strips_both_ways", concat(repeat(40, 1900, 3), repeat(40, 3, 1900)), opts(2048, 2), -1},
        PackCase{"odd_padding", random_sizes(120, 5, 90, 11), opts(512, 3), -1},
        PackCase{"no_padding_no_power_of_two", random_sizes(200, 1, 120, 3), opts(1024, 0, false), -1},
        // A loading screen's background, button and picture: one page fitted to them.
        PackCase{"a_few_sprites_get_a_page_their_size", {{480, 270}, {128, 128}, {960, 336}}, opts(2048, 2, false), 1,
                 {}, 1.25},
        PackCase{"groups_never_share_a_page",
                 concat(concat(in_group(repeat(5, 100, 40), 2), in_group(repeat(3, 60, 60), 0)),
                        in_group(random_sizes(20, 10, 200, 5), 1)),
                 opts(2048, 2, false), 3, {}, 2.0},
        // A carousel's pictures: more than a page holds, cut into runs of
        // neighbours; the last run's page only as large as it needs.
        PackCase{"a_large_group_is_cut_into_runs_in_order",
                 concat(in_group(random_sizes(30, 400, 960, 9), 1), in_group(repeat(10, 128, 128), 0)),
                 opts(2048, 2, false), -1, {}, 1.6},
        // Pictures drawn one at a time on small pages of their own; the others share a large one.
        PackCase{"a_group_with_smaller_pages", concat(in_group(repeat(8, 300, 300), 1), in_group(repeat(40, 100, 100), 0)),
                 with_group_page(opts(2048, 2, false), 1, 700), 3},
        PackCase{"power_of_two_pages_per_group", concat(in_group(repeat(3, 300, 100), 0), in_group(repeat(1, 20, 20), 1)),
                 opts(2048, 2), 2, {1024, 128}}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return info.param.name; });

TEST(PackerErrors, RefusesWhatNoPageCanHold) {
  struct Bad {
    std::vector<PackSize> sizes;
    std::string message;
  };
  const Bad cases[] = {
      {{{10, 10}, {2047, 10}}, "rectangle 1 (2047x10) does not fit"},  // 2047 + 2 px padding > 2048
      {{{10, 10}, {10, 10}, {0, 5}}, "rectangle 2 has an empty size"},
  };
  for (const Bad& b : cases) {
    try {
      pack_rectangles(b.sizes, opts(2048, 2));
      ADD_FAILURE() << "no error for: " << b.message;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace gb::spritepack
