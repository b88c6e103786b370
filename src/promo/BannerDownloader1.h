// BannerDownloader1.h: `BannerDownloader1`, the second rotating banner downloader, with shared statics of its own; its tap script is banerUrl1 (RotatingBanner.h).
#pragma once

#include "promo/RotatingBanner.h"

namespace gb {

struct BannerDownloader1Form {
  static constexpr const char* kName = "BannerDownloader1";
  // Which build setting gives its servers (banner_settings.h).
  static constexpr bool kSecond = true;
};
using BannerDownloader1 = RotatingBanner<BannerDownloader1Form>;
extern template class RotatingBanner<BannerDownloader1Form>;

}  // namespace gb
