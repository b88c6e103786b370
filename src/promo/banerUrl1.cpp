// banerUrl1.cpp: the second rotating banner's tap.
#include "promo/banerUrl1.h"

#include "promo/BannerDownloader1.h"

namespace gb {

void banerUrl1::openHere() {
  BannerDownloader1::open_and_report(BannerDownloader1::linkToOpen, "[ Baner1: " + BannerDownloader1::appToOpen + "  Link loc : " +
                                                 std::to_string(BannerDownloader1::randomLink) + " ] ");
}

}  // namespace gb
