// _bannerURL.cpp: the first rotating banner's tap, reporting the picture.
#include "promo/_bannerURL.h"

#include "promo/BannerDownloader.h"
#include "scene/object.h"

namespace gb {

void _bannerURL::on_start() { object().set_tag(kTag); }

void _bannerURL::openHere() {
  BannerDownloader::open_and_report(BannerDownloader::linkToOpen,
                                    "[ Baner: " + std::to_string(BannerDownloader::bannerIndex) + " ] ");
}

}  // namespace gb
