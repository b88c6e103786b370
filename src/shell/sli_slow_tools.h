// sli_slow_tools.h: the speed slider's label. Bound to the slider's value
// change: shows the value as a percentage of full speed (value x 5, no
// decimals, then "%") and stores the value under "slider".
#pragma once

#include <string>

#include "scene/script_class.h"

namespace gb {

class sli_slow_tools : public scene::Script {
 public:
  static constexpr const char* kName = "sli_slow_tools";
  static void describe(scene::ScriptClass<sli_slow_tools>& c) {
    c.message("sli_calc_text", &sli_slow_tools::sli_calc_text);
  }

  // Label text for a slider value: 20 gives "100%", 2.5 gives "13%".
  static std::string label_for(float value);

  void sli_calc_text(float flt);
};

}  // namespace gb
