// screen_size.h: "WIDTHxHEIGHT" (or "WIDTHXHEIGHT") as a screen size, each
// side from `min_side` to 16384 pixels. Read by the runner's --screen, the
// desktop game's --size and the scenario step "screen".
#pragma once

#include <charconv>
#include <string_view>

namespace platform {

inline constexpr int kMaxScreenSide = 16384;

inline bool parse_screen_size(std::string_view s, int& w, int& h, int min_side = 1) {
  const std::size_t x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  auto side = [min_side](std::string_view t, int& out) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && out >= min_side && out <= kMaxScreenSide;
  };
  int a = 0, b = 0;
  if (!side(s.substr(0, x), a) || !side(s.substr(x + 1), b)) return false;
  w = a;
  h = b;
  return true;
}

}  // namespace platform
