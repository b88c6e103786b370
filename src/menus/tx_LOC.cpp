// tx_LOC.cpp: the localized label.
#include "menus/tx_LOC.h"

#include <algorithm>

#include "menus/TextManager.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/ui.h"

namespace gb {

// Keeps a shared list of the enabled labels, through which a language change reaches them. A label
// looks its text up as soon as it is enabled, so one that was off during a load still shows the
// new language.
void tx_LOC::on_enable() {
  showing.push_back(scene::CRef<tx_LOC>(this));
  refresh();
}

void tx_LOC::on_disable() {
  // Also sweeps out references that no longer lead to a label.
  showing.erase(std::remove_if(showing.begin(), showing.end(),
                               [this](const scene::CRef<tx_LOC>& r) { return !r || r.get() == this; }),
                showing.end());
}

void tx_LOC::refresh() {
  scene::Text* label = object().get<scene::Text>();
  if (!label) {
    scene::log().error("tx_LOC.no_label", "\"" + object().path() + "\" has tx_LOC but no text label");
    return;
  }
  label->set_text(TextManager::GetText(STRING));
}

void tx_LOC::refresh_all() {
  std::vector<scene::CRef<tx_LOC>> now = showing;  // a refresh may change the list
  for (const auto& r : now)
    if (tx_LOC* l = r.get()) l->refresh();
}

}  // namespace gb
