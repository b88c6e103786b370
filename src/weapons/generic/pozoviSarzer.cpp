// pozoviSarzer.cpp: forwards the press and release to the magazine.
#include "weapons/generic/pozoviSarzer.h"

#include "scene/world.h"
#include "weapons/generic/clip_scriptN.h"

namespace gb {

void pozoviSarzer::on_press() { world().send_message(clip_scriptN::kObjectName, "SarzerF"); }
void pozoviSarzer::on_release() { world().send_message(clip_scriptN::kObjectName, "CallMouseUp"); }

}  // namespace gb
