// banerUrl1.h: the tap script of the second rotating banner (BannerDownloader1): a tap opens
// the advertised app's store page and reports "[ Baner1: <package>  Link loc :
// <location index> ] " to analytics.
#pragma once

#include "scene/script_class.h"

namespace gb {

class banerUrl1 : public scene::Script {
 public:
  static constexpr const char* kName = "banerUrl1";
  static void describe(scene::ScriptClass<banerUrl1>& c) { c.message("openHere", &banerUrl1::openHere); }

  void openHere();
};

}  // namespace gb
