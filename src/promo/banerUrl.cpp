// banerUrl.cpp: the first rotating banner's tap.
#include "promo/banerUrl.h"

#include "promo/BannerDownloader.h"

namespace gb {

void banerUrl::openHere() {
  BannerDownloader::open_and_report(BannerDownloader::linkToOpen, "[ Baner0: " + BannerDownloader::appToOpen + "  Link loc : " +
                                                 std::to_string(BannerDownloader::randomLink) + " ] ");
}

}  // namespace gb
