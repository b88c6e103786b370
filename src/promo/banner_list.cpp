// banner_list.cpp: splitting the daily banner list.
#include "promo/banner_list.h"

namespace gb::promo {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

BannerList parse_banner_list(std::string_view text) {
  BannerList list;
  const std::string_view whole = trimmed(text);
  // The match is exact and case-sensitive, after trimming. The word is still split below like
  // other text and ends up as a link, so callers have to look at `clear` first.
  list.clear = whole == "DELETE";
  std::size_t start = 0;
  // The last piece is taken after the final bar, even when empty: "a|" gives "a" and "".
  for (;;) {
    const std::size_t bar = whole.find('|', start);
    const std::string_view piece = whole.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    // Past the limit the loop goes on only to count what is dropped.
    if (list.links.size() < kMaxBannerLinks)
      list.links.emplace_back(trimmed(piece));
    else
      ++list.dropped;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // With nothing dropped the text keeps its inner blanks. Otherwise it is joined from the kept
  // links, so parsing it again gives the same links.
  if (list.dropped == 0) {
    list.text.assign(whole);
  } else {
    for (std::size_t i = 0; i < list.links.size(); ++i) {
      if (i > 0) list.text += '|';
      list.text += list.links[i];
    }
  }
  return list;
}

std::string banner_link(const BannerList& list, int n) {
  // For "a|b", n = 2 gives "b", while n = 3 gives the whole "a|b".
  if (list.links.size() >= 2 && n >= 1 && static_cast<std::size_t>(n) <= list.links.size())
    return list.links[static_cast<std::size_t>(n) - 1];
  return list.text;
}

}  // namespace gb::promo
