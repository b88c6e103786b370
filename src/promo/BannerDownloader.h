// BannerDownloader.h: `BannerDownloader`, the first rotating banner downloader; its tap scripts are _bannerURL and banerUrl (RotatingBanner.h).
#pragma once

#include "promo/RotatingBanner.h"

namespace gb {

struct BannerDownloaderForm {
  static constexpr const char* kName = "BannerDownloader";
  // Which build setting gives its servers (banner_settings.h).
  static constexpr bool kSecond = false;
};
using BannerDownloader = RotatingBanner<BannerDownloaderForm>;
extern template class RotatingBanner<BannerDownloaderForm>;

}  // namespace gb
