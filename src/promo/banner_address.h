// banner_address.h: the addresses of the banner server's files, made from a
// server base and the name parts: base + "/" + package + "." + size + "." +
// market + ".txt" for the text and + "_" + n + ".png" for picture n. The
// rotating banner adds "?q=" and a random number to defeat caches; numbers
// are written the same way whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace gb::promo {

struct BannerNames {
  std::string base;  // the server base address, without a trailing "/"
  std::string package, size, market;

  std::string text_url() const;
  std::string picture_url(int n) const;
};

// `url` + "?q=" + r (or "&q=" when `url` has a query already).
std::string with_cache_buster(std::string url, float r);

// `v` with at most six decimals and no trailing zeros ("42.5", "0.1",
// "100"), with a "." whatever the locale.
std::string decimal(float v);

// True for an "http://" or "https://" address (any case) with a host and no
// blank or control character: the only addresses a banner fetches or opens.
bool web_address(std::string_view url);

}  // namespace gb::promo
