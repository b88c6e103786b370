// TextManager.h: the interface texts, looked up by key in a table loaded per
// language from the text resource "Languages/" + name (a PO catalogue, see
// po_catalogue.h). The table is held once per run; loading a language
// replaces it and refreshes the localized labels (tx_LOC) that are showing.
// The class carries no scene object: it is a script class only so that its
// table is reset with the other shared state when a world starts.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "scene/script_class.h"

namespace gb {

class TextManager : public scene::Script {
 public:
  static constexpr const char* kName = "TextManager";
  static void describe(scene::ScriptClass<TextManager>& c) {
    c.statics([] { table.reset(); });
  }

  static constexpr const char* kFolder = "Languages/";
  static constexpr const char* kEnglish = "local_en";

  // Loads "Languages/<name>" into the table (replacing it) and refreshes the
  // active localized labels. Lines of the file it cannot read are logged
  // ("text.po_problem") and skipped. False, and the table left as it was,
  // when there is no such resource (logged by the resources) or the world
  // has no resource folder ("text.no_resources").
  static bool LoadLanguage(const std::string& name);

  // The text for a key: "" for an empty key; the key itself when there is
  // no table, the key is not in it, or its text is empty.
  static std::string GetText(const std::string& key);

  // The table as loaded (nullopt before any language).
  static inline std::optional<std::map<std::string, std::string>> table;
};

}  // namespace gb
