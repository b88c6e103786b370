// gb-spritepack: groups of sprites that share atlas pages (page_groups.h).
#include "spritepack/page_groups.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gb::spritepack {

// Turns a JSON groups file into two maps, one from sprite or folder names to groups and one from
// groups to page sizes, and then answers which group a sprite belongs to. Loading hands the file's
// text to the parser, which fills a fresh object and throws at the first bad entry, so a caller
// never gets a half-filled one. Lookups only read the maps, and with no entries each sprite falls
// back to its own folder. The name ordering at the end stands apart and keeps no state.
PageGroups PageGroups::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read the groups file");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

PageGroups PageGroups::parse(const std::string& text, const std::string& what) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(what + ": not JSON (" + e.what() + ")");
  }
  if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_object())
    throw std::runtime_error(what + ": wants {\"groups\": {\"<group>\": [\"<sprite or folder/>\", ...]}}");
  PageGroups g;
  for (const auto& [group, members] : doc["groups"].items()) {
    if (group == "comment") continue;
    if (!members.is_array()) throw std::runtime_error(what + ": group \"" + group + "\" is not a list");
    for (const auto& m : members) {
      if (!m.is_string() || m.get<std::string>().empty() || m.get<std::string>() == "/")
        throw std::runtime_error(what + ": group \"" + group + "\" has an entry that is not a sprite or folder name");
      const std::string name = m.get<std::string>();
      // emplace leaves an existing entry alone, so it->second is still the first group and the
      // message can name both. Listing a name twice in one group is refused as well.
      auto [it, added] = g.entries_.emplace(name, group);
      if (!added)
        throw std::runtime_error(what + ": \"" + name + "\" is in group \"" + it->second + "\" and in \"" + group + "\"");
    }
  }
  if (doc.contains("page_sizes")) {
    if (!doc["page_sizes"].is_object()) throw std::runtime_error(what + ": \"page_sizes\" wants {\"<group>\": <pixels>}");
    for (const auto& [group, size] : doc["page_sizes"].items()) {
      if (group == "comment") continue;
      // The range is checked on the wider type before the value is narrowed to int. A value
      // written as 1024.0 is refused, as it is not an integer in JSON terms.
      if (!size.is_number_integer() || size.get<long>() <= 0 || size.get<long>() > 16384)
        throw std::runtime_error(what + ": the page size of group \"" + group + "\" is not a whole number of pixels");
      g.page_sizes_[group] = size.get<int>();
    }
  }
  return g;
}

std::string PageGroups::group_of(const std::string& sprite) const {
  if (auto it = entries_.find(sprite); it != entries_.end()) return it->second;
  // The longest folder that holds the sprite.
  for (std::size_t slash = sprite.rfind('/'); slash != std::string::npos && slash > 0;
       slash = sprite.rfind('/', slash - 1)) {
    // The slash stays in the key because folder entries end in one: "a/b/c" tries "a/b/", then
    // "a/".
    if (auto it = entries_.find(sprite.substr(0, slash + 1)); it != entries_.end()) return it->second;
  }
  const std::size_t slash = sprite.rfind('/');
  return slash == std::string::npos ? std::string() : sprite.substr(0, slash);
}

bool natural_less(const std::string& a, const std::string& b) {
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && digit(a[ei])) ++ei;
      while (ej < b.size() && digit(b[ej])) ++ej;
      // Compare the numbers without leading zeros by length, then digit by digit.
      std::size_t zi = i, zj = j;
      while (zi + 1 < ei && a[zi] == '0') ++zi;
      while (zj + 1 < ej && b[zj] == '0') ++zj;
      // No number is ever built, so runs of any length compare without overflow. "007" strips to
      // one digit and "12" has two, so 7 sorts first.
      if (ei - zi != ej - zj) return ei - zi < ej - zj;
      if (int c = a.compare(zi, ei - zi, b, zj, ej - zj); c != 0) return c < 0;
      if (ei - i != ej - j) return ei - i < ej - j;  // "01" after "1"
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  // One name has run out here, so the one with less left sorts first; equal names give false, as a
  // sort's strict ordering needs.
  return a.size() - i < b.size() - j;
}

}  // namespace gb::spritepack
