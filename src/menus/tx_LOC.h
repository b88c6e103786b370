// tx_LOC.h: a localized label. When enabled, the text label on its object
// shows TextManager::GetText(STRING); loading another language refreshes
// every label that is showing.
#pragma once

#include <string>
#include <vector>

#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

class tx_LOC : public scene::Script {
 public:
  static constexpr const char* kName = "tx_LOC";
  static void describe(scene::ScriptClass<tx_LOC>& c) {
    c.field("STRING", &tx_LOC::STRING).statics([] { showing.clear(); });
  }

  // The key of the label's text.
  std::string STRING;

  void on_enable() override;
  void on_disable() override;

  // Puts the text for STRING on the label.
  void refresh();
  // Refreshes every enabled label (after a language has been loaded).
  static void refresh_all();

 private:
  // Enabled labels, for refresh_all.
  static inline std::vector<scene::CRef<tx_LOC>> showing;
};

}  // namespace gb
