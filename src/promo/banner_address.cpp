// banner_address.cpp: banner file addresses.
#include "promo/banner_address.h"

#include <cctype>
#include <cmath>

namespace gb::promo {

namespace {

std::string stem(const BannerNames& n) {
  std::string s = n.base;
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s + "/" + n.package + "." + n.size + "." + n.market;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string BannerNames::text_url() const { return stem(*this) + ".txt"; }

std::string BannerNames::picture_url(int n) const { return stem(*this) + "_" + std::to_string(n) + ".png"; }

std::string with_cache_buster(std::string url, float r) {
  url += url.find('?') == std::string::npos ? "?q=" : "&q=";
  return url + decimal(r);
}

std::string decimal(float v) {
  // Six decimals at most, without trailing zeros; by hand, so that no locale
  // can put a comma in.
  const bool negative = v < 0;
  // The value is counted in millionths and split as an integer: 42.5 becomes 42500000, then "42"
  // and "500000", which is cut to "5".
  const long long scaled = std::llround(std::fabs(static_cast<double>(v)) * 1e6);
  // The sign is dropped when the value rounds to zero, so "-0" never comes out.
  std::string out = (negative && scaled != 0 ? "-" : "") + std::to_string(scaled / 1000000);
  // Adding 1000000 keeps the leading zeros: for 0.05 the rest is 50000, 1050000 loses its first
  // digit and "050000" remains, giving "0.05".
  std::string fraction = std::to_string(1000000 + scaled % 1000000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

bool web_address(std::string_view url) {
  std::size_t host = 0;
  if (starts_with_nocase(url, "https://"))
    host = 8;
  else if (starts_with_nocase(url, "http://"))
    host = 7;
  else
    return false;
  if (url.size() <= host || url[host] == '/') return false;
  for (char c : url) {
    // Compared unsigned, since bytes from 0x80 up could otherwise be negative and be taken for
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

}  // namespace gb::promo
