// _banner.h: `_banner`, the earlier daily banner carousel (BannerCarousel.h).
#pragma once

#include "promo/BannerCarousel.h"

namespace gb {

struct BannerForm {
  static constexpr const char* kName = "_banner";
  static constexpr bool kCurrent = false;
};
using _banner = BannerCarousel<BannerForm>;
extern template class BannerCarousel<BannerForm>;

}  // namespace gb
