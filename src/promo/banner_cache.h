// banner_cache.h: the daily banner carousel's pictures in the app's data
// folder, by their fixed names only: "Com1.png", "Com2.png", ... Every write
// goes to a temporary name and is renamed over the picture (the data folder's
// write_atomic), so a picture is whole or absent. Pictures read back are
// decoded once and kept until their file is written or removed.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "scene/resources_types.h"

namespace scene {
class DataFolder;
}

namespace gb::promo {

class BannerCache {
 public:
  // The cache never holds more pictures than this; clearing removes all of
  // these names, whatever the stored count says.
  static constexpr int kMaxFiles = 16;

  explicit BannerCache(scene::DataFolder* folder) : folder_(folder) {}

  // "Com" + n + ".png".
  static std::string file_name(int n);
  bool usable() const { return folder_ != nullptr; }

  // Picture n as a sprite; null when it is missing or cannot be read as a
  // picture (logged).
  scene::SpritePtr load(int n);
  // Writes picture n; false (logged by the folder) when the write failed.
  bool save(int n, std::string_view png);
  // Removes Com1..Com<kMaxFiles>; the number removed.
  int clear();

 private:
  scene::DataFolder* folder_;
  std::map<int, scene::SpritePtr> decoded_;
};

}  // namespace gb::promo
