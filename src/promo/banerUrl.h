// banerUrl.h: the tap script of the first rotating banner (BannerDownloader): a tap opens
// the advertised app's store page and reports "[ Baner0: <package>  Link loc :
// <location index> ] " to analytics.
#pragma once

#include "scene/script_class.h"

namespace gb {

class banerUrl : public scene::Script {
 public:
  static constexpr const char* kName = "banerUrl";
  static void describe(scene::ScriptClass<banerUrl>& c) { c.message("openHere", &banerUrl::openHere); }

  void openHere();
};

}  // namespace gb
