// _banner1.h: `_banner1`, the earlier daily banner carousel's second copy, identical to _banner (BannerCarousel.h).
#pragma once

#include "promo/BannerCarousel.h"

namespace gb {

struct Banner1Form {
  static constexpr const char* kName = "_banner1";
  static constexpr bool kCurrent = false;
};
using _banner1 = BannerCarousel<Banner1Form>;
extern template class BannerCarousel<Banner1Form>;

}  // namespace gb
