// gb-spritepack: which sprites share atlas pages. A sprite's group is its
// folder ("weapons/M4A1/slide" is in "weapons/M4A1"), unless the groups file
// puts it elsewhere:
//   {"groups": {"loading": ["menus/background", ...], "stage": ["stage/", ...]},
//    "page_sizes": {"scene_gun/Guns": 1024}}
// An entry ending in "/" takes a folder and everything below it; any other
// entry takes that one sprite. A sprite's own name wins over a folder, a
// longer folder over a shorter one; "comment" keys are ignored. A group in
// "page_sizes" gets pages of at most that many pixels a side (fewer of its
// sprites held at once where they are drawn one at a time).
#pragma once

#include <map>
#include <string>

namespace gb::spritepack {

class PageGroups {
 public:
  PageGroups() = default;
  // Throws std::runtime_error naming the file when it cannot be read, is not
  // of that form, or names a sprite or folder twice.
  static PageGroups load(const std::string& path);
  // The same from the file's text; `what` names it in errors.
  static PageGroups parse(const std::string& text, const std::string& what);

  std::string group_of(const std::string& sprite) const;
  const std::map<std::string, int>& page_sizes() const { return page_sizes_; }

 private:
  std::map<std::string, std::string> entries_;  // sprite name or "folder/" -> group
  std::map<std::string, int> page_sizes_;       // group -> largest page side
};

// Name order with runs of digits compared as numbers ("Guns/2" before
// "Guns/10"), so numbered sprites are packed in their numbers' order.
bool natural_less(const std::string& a, const std::string& b);

}  // namespace gb::spritepack
