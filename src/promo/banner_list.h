// banner_list.h: the daily banner list as the banner server sends it: either
// the single word "DELETE" (clear the picture cache and show nothing) or the
// pictures' links in picture order, separated by "|" (link i belongs to
// picture i + 1). A plain function over any bytes, so that a fuzzer can feed
// it whatever a hostile server might send.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gb::promo {

// At most this many links are kept from one list: no cache holds more
// pictures than this (BannerCache::kMaxFiles).
inline constexpr std::size_t kMaxBannerLinks = 16;

struct BannerList {
  bool clear = false;              // the text was "DELETE"
  // The text as it is kept (stored as "Links"): without surrounding blanks,
  // and made again from the kept links when some were dropped.
  std::string text;
  // The pieces at "|", each without surrounding blanks; always at least one
  // (an empty text is one empty piece), at most kMaxBannerLinks.
  std::vector<std::string> links;
  std::size_t dropped = 0;         // pieces past kMaxBannerLinks
};

BannerList parse_banner_list(std::string_view text);

// The link of picture n (1-based): piece n - 1 when the list has at least two
// pieces and that piece exists, else the whole text.
std::string banner_link(const BannerList& list, int n);

}  // namespace gb::promo
