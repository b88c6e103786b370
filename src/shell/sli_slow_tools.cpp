// sli_slow_tools.cpp: the speed slider's label and stored value.
#include "shell/sli_slow_tools.h"

#include <cmath>

#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "shell/pref_keys.h"

namespace gb {

std::string sli_slow_tools::label_for(float value) {
  // Halves round away from zero; -0 shows as 0.
  if (!std::isfinite(value)) return "0%";
  long long percent = std::llround(static_cast<double>(value) * 5.0);
  return std::to_string(percent) + "%";
}

void sli_slow_tools::sli_calc_text(float flt) {
  if (scene::Text* label = object().get<scene::Text>()) label->set_text(label_for(flt));
  world().prefs().set_float(pref::kSlider, flt);
}

}  // namespace gb
