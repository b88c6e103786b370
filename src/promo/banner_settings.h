// banner_settings.h: where the cross-promotion banners come from. These are
// settings of the build (CMake cache variables GB_BANNER_*, given to
// banner_settings.cpp alone); there is no default server: with none set no
// banner is ever fetched and the banner areas stay hidden. A banner script's
// own template field, when not empty, is used instead of the build's value.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gb::promo {

struct BannerSettings {
  std::string daily_location;                    // GB_BANNER_URL_LOCATION: the daily carousel's server
  std::vector<std::string> rotating_locations;   // GB_BANNER_URL_LOCATIONS: the first rotating banner's servers
  std::vector<std::string> rotating_locations1;  // GB_BANNER_URL_LOCATIONS1: the second one's
  std::string package_name;                      // GB_BANNER_PACKAGE_NAME
  std::string size;                              // GB_BANNER_SIZE
  std::string market_name;                       // GB_BANNER_MARKET_NAME
  std::string store_page;                        // GB_BANNER_STORE_PAGE: the store's app page, "id" is added
};

// The build's values.
BannerSettings build_banner_settings();

// Where the banner scripts take their settings from (tests and the web
// page's test mode replace it; an empty function gives the build's values).
inline std::function<BannerSettings()> banner_settings_source;

BannerSettings banner_settings();

// Splits a list of addresses at blanks ("http://a http://b").
std::vector<std::string> split_locations(const std::string& list);

}  // namespace gb::promo
