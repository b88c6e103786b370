// TextManager.cpp: loading a language and looking texts up.
#include "menus/TextManager.h"

#include "menus/po_catalogue.h"
#include "menus/tx_LOC.h"
#include "scene/log.h"
#include "scene/resources.h"
#include "scene/world.h"

namespace gb {

// Reads and parses a language resource completely before it replaces the shared table, then has
// the showing labels look their texts up again. A lookup that finds no usable text falls back to
// the key, so a gap in a translation shows up as its key.
bool TextManager::LoadLanguage(const std::string& name) {
  scene::World* w = scene::World::current();
  if (!w || !w->services().resources) {
    scene::log().info("text.no_resources", "no resource folder: the texts of \"" + name + "\" are not loaded");
    return false;
  }
  const std::string path = std::string(kFolder) + name;
  std::optional<std::string> text = w->resources().text(path);
  if (!text) return false;
  PoCatalogue cat = parse_po(*text);
  for (const PoProblem& p : cat.problems)
    scene::log().warning("text.po_problem", path + ".po:" + std::to_string(p.line) + ": " + p.what);
  table = std::move(cat.texts);
  // The labels read the table through GetText, so the new one must be in place first.
  tx_LOC::refresh_all();
  return true;
}

std::string TextManager::GetText(const std::string& key) {
  if (key.empty()) return {};
  if (!table) return key;
  auto it = table->find(key);
  if (it == table->end() || it->second.empty()) return key;
  return it->second;
}

}  // namespace gb
