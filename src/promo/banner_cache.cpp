// banner_cache.cpp: the numbered banner pictures in the data folder.
#include "promo/banner_cache.h"

#include "promo/banner_picture.h"
#include "scene/data_folder.h"
#include "scene/log.h"

namespace gb::promo {

std::string BannerCache::file_name(int n) { return "Com" + std::to_string(n) + ".png"; }

scene::SpritePtr BannerCache::load(int n) {
  if (!folder_ || n < 1 || n > kMaxFiles) return nullptr;
  const std::string name = file_name(n);
  // The file is looked for before the decoded copy, so a picture whose file has gone from the
  // folder is not shown from memory, and its stale copy is dropped too.
  if (!folder_->exists(name)) {
    decoded_.erase(n);
    return nullptr;
  }
  if (auto it = decoded_.find(n); it != decoded_.end()) return it->second;
  std::optional<std::string> bytes = folder_->read(name);
  if (!bytes) return nullptr;
  std::string why;
  std::optional<scene::Image> picture = decode_banner(*bytes, &why);
  // A failure is not remembered: the next load reads and decodes the file again, and logs again.
  if (!picture) {
    scene::log().warning("banner.cache_unreadable", "cached banner " + name + " cannot be shown: " + why);
    return nullptr;
  }
  scene::SpritePtr s = banner_sprite(std::move(*picture), name);
  decoded_[n] = s;
  return s;
}

bool BannerCache::save(int n, std::string_view png) {
  if (!folder_ || n < 1 || n > kMaxFiles) return false;
  // The old copy is dropped before the write. If the write fails, the next load simply decodes
  // whatever file is there.
  decoded_.erase(n);
  return folder_->write_atomic(file_name(n), png);
}

int BannerCache::clear() {
  decoded_.clear();
  if (!folder_) return 0;
  int removed = 0;
  // Only files that existed and were really removed are counted, so a failed removal lowers the
  // result.
  for (int n = 1; n <= kMaxFiles; ++n)
    if (folder_->exists(file_name(n)) && folder_->remove(file_name(n))) ++removed;
  return removed;
}

}  // namespace gb::promo
