// idbfs_data_folder.h: the data folder in the browser's persistent storage.
// Emscripten's IDBFS is mounted at /data: files live in memory while the
// game runs and are copied to IndexedDB by FS.syncfs. A write goes to a
// temporary file that is renamed over the name (the POSIX data folder's
// code, platform/common/posix_data_folder.h), and sync() (which Prefs::flush
// calls after every flush) copies the folder to IndexedDB in one transaction,
// so the stored copy holds the old or the new file, never a mix. Syncs run one
// at a time; a sync asked for while one runs runs again after it.
// Part of the browser backend (src/platform/web/).
#pragma once

#include <memory>
#include <string>

#include "scene/data_folder.h"

namespace platform {
class PosixDataFolder;
}

namespace platform::web {

class IdbfsDataFolder : public scene::DataFolder {
 public:
  static constexpr const char* kMountPoint = "/data";

  // Mounts IDBFS at kMountPoint and starts reading what the browser stored;
  // load_state() says when that is over. Call once, before making the folder.
  static void mount();
  // 0 still reading, 1 read, -1 the browser's storage cannot be used (the
  // folder then lasts until the page closes).
  static int load_state();

  IdbfsDataFolder();
  ~IdbfsDataFolder() override;

  bool usable() const;
  std::string root() const override;
  std::optional<std::string> read(const std::string& name) const override;
  bool write_atomic(const std::string& name, std::string_view bytes) override;
  bool remove(const std::string& name) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool exists(const std::string& name) const override;
  std::string read_problem(const std::string& name) const override;
  std::vector<std::string> list(const std::string& dir) const override;
  // Copies the folder to IndexedDB (asynchronously).
  void sync() override;

 private:
  std::unique_ptr<PosixDataFolder> files_;
};

}  // namespace platform::web
