// _bannerURL.h: a tap script of the first rotating banner (BannerDownloader):
// a tap opens the advertised app's store page and reports
// "[ Baner: <bannerIndex> ] " to analytics. It tags its own object "banner".
#pragma once

#include "scene/script_class.h"

namespace gb {

class _bannerURL : public scene::Script {
 public:
  static constexpr const char* kName = "_bannerURL";
  static void describe(scene::ScriptClass<_bannerURL>& c) { c.message("openHere", &_bannerURL::openHere); }

  static constexpr const char* kTag = "banner";

  void on_start() override;
  void openHere();
};

}  // namespace gb
