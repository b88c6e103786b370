// placeholder_part.cpp: the stand-in part's report.
#include "stage/placeholder_part.h"

#include "scene/world.h"

namespace gb {

void placeholder_part::report(const char* call) { world().emit("part", &object(), {{"call", call}}); }

}  // namespace gb
