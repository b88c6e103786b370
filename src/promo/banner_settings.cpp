// banner_settings.cpp: the build's banner settings (GB_BANNER_*, given to this
// file alone by src/CMakeLists.txt).
#include "promo/banner_settings.h"

#include <sstream>

#ifndef GB_BANNER_URL_LOCATION
// Each fallback applies only when the build has not defined the macro. A value given by the build
// has to expand to a string, quotes included, because it is assigned to a std::string below.
#define GB_BANNER_URL_LOCATION ""
#endif
#ifndef GB_BANNER_URL_LOCATIONS
#define GB_BANNER_URL_LOCATIONS ""
#endif
#ifndef GB_BANNER_URL_LOCATIONS1
#define GB_BANNER_URL_LOCATIONS1 ""
#endif
#ifndef GB_BANNER_PACKAGE_NAME
// With the fallback name parts, the rotating banner's text file is base +
// "/gunbench.wide.web.txt".
#define GB_BANNER_PACKAGE_NAME "gunbench"
#endif
#ifndef GB_BANNER_SIZE
#define GB_BANNER_SIZE "wide"
#endif
#ifndef GB_BANNER_MARKET_NAME
#define GB_BANNER_MARKET_NAME "web"
#endif
#ifndef GB_BANNER_STORE_PAGE
#define GB_BANNER_STORE_PAGE ""
#endif

namespace gb::promo {

std::vector<std::string> split_locations(const std::string& list) {
  std::vector<std::string> out;
  std::istringstream in(list);
  // Extraction skips runs of blanks and line ends, so no empty address is ever added, and a blank
  // list gives an empty vector.
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

BannerSettings build_banner_settings() {
  BannerSettings s;
  s.daily_location = GB_BANNER_URL_LOCATION;
  s.rotating_locations = split_locations(GB_BANNER_URL_LOCATIONS);
  s.rotating_locations1 = split_locations(GB_BANNER_URL_LOCATIONS1);
  s.package_name = GB_BANNER_PACKAGE_NAME;
  s.size = GB_BANNER_SIZE;
  s.market_name = GB_BANNER_MARKET_NAME;
  s.store_page = GB_BANNER_STORE_PAGE;
  return s;
}

// The source is asked again on every call and nothing is kept, so replacing it takes effect from
// the next call.
BannerSettings banner_settings() { return banner_settings_source ? banner_settings_source() : build_banner_settings(); }

}  // namespace gb::promo
