// package_text.cpp: the package id of the rotating banner's text, and the
// store page address made from it.
#include "promo/package_text.h"

namespace gb::promo {

namespace {

// Plain comparisons keep these three tests independent of the locale, and bytes above 0x7f match
// none of them.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Lets the parser set the reason and return in one step; `why` may be null.
std::optional<std::string> refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

// [A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+
bool package_shaped(std::string_view id) {
  // `at_start` means a letter must come next. "com.example" counts two names and passes, and "com"
  // has only one. "com..x" fails at the second dot, and "com.x." ends with `at_start` still set.
  int names = 0;
  bool at_start = true;
  for (char c : id) {
    if (at_start) {
      if (!letter(c)) return false;
      at_start = false;
      ++names;
    } else if (c == '.') {
      at_start = true;
    } else if (!letter(c) && !digit(c) && c != '_') {
      return false;
    }
  }
  return !at_start && names >= 2;
}

}  // namespace

std::optional<std::string> parse_package_text(std::string_view text, std::string* why) {
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return refuse(why, "the text has no \"=\"");
  std::string_view id = text.substr(eq + 1);
  // Without a second "=" find gives npos and the whole rest is kept; "app=com.a.b=x" gives
  // "com.a.b".
  id = id.substr(0, id.find('='));
  while (!id.empty() && blank(id.front())) id.remove_prefix(1);
  while (!id.empty() && blank(id.back())) id.remove_suffix(1);
  if (id.empty()) return refuse(why, "no package id after \"=\"");
  // Checked before the shape, which also bounds the id quoted in the next message.
  if (id.size() > kMaxPackageLength)
    return refuse(why, "the package id is longer than " + std::to_string(kMaxPackageLength) + " characters");
  // The id is encoded because it may hold any bytes; control characters and quotes reach the
  // reason only as %XX.
  if (!package_shaped(id)) return refuse(why, "\"" + percent_encode(id) + "\" is not a package id");
  return std::string(id);
}

std::string percent_encode(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    // The shift needs the unsigned value: a negative char would index outside kHex. Byte 0xE9
    // gives 14 and 9, so "%E9".
    const auto c = static_cast<unsigned char>(ch);
    if (letter(ch) || digit(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string store_page_url(std::string_view page, std::string_view package) {
  if (page.empty()) return {};
  std::string url(page);
  // Only the separator depends on `page`; an "id" already in its query is not looked for or
  // replaced.
  url += page.find('?') == std::string_view::npos ? "?id=" : "&id=";
  url += percent_encode(package);
  return url;
}

}  // namespace gb::promo
