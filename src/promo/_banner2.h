// _banner2.h: `_banner2`, the current daily banner carousel (BannerCarousel.h).
#pragma once

#include "promo/BannerCarousel.h"

namespace gb {

struct Banner2Form {
  static constexpr const char* kName = "_banner2";
  static constexpr bool kCurrent = true;
};
using _banner2 = BannerCarousel<Banner2Form>;
extern template class BannerCarousel<Banner2Form>;

}  // namespace gb
