// posix_data_folder.h: the data folder on a POSIX file system (desktop and
// headless builds). Files are replaced atomically: written to a temporary
// file beside the target, flushed to disk, renamed over it, and the folder
// itself flushed, so a crash leaves the old or the new contents.
#pragma once

#include <memory>
#include <string>

#include "scene/data_folder.h"

namespace platform {

class PosixDataFolder : public scene::DataFolder {
 public:
  // Uses (and creates, with its parents) the folder at `path`.
  explicit PosixDataFolder(std::string path);
  ~PosixDataFolder() override;
  PosixDataFolder(const PosixDataFolder&) = delete;
  PosixDataFolder& operator=(const PosixDataFolder&) = delete;

  // False when the folder could not be created (every write then fails).
  bool usable() const { return usable_; }
  // Deletes the folder and everything in it when this object goes away
  // (temporary folders).
  void set_remove_on_destroy(bool on) { remove_on_destroy_ = on; }

  std::string root() const override { return root_; }
  std::optional<std::string> read(const std::string& name) const override;
  bool write_atomic(const std::string& name, std::string_view bytes) override;
  bool remove(const std::string& name) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool exists(const std::string& name) const override;
  std::string read_problem(const std::string& name) const override;
  // Regular files only; temporary files of unfinished writes are left out.
  std::vector<std::string> list(const std::string& dir) const override;

 private:
  std::string path_of(const std::string& name) const { return root_ + "/" + name; }
  std::string root_;
  bool usable_ = false;
  bool remove_on_destroy_ = false;
};

// A fresh, empty folder under $TMPDIR (or /tmp), removed when the returned
// object is destroyed. Null if it could not be made.
std::unique_ptr<PosixDataFolder> make_temp_data_folder();

// Where the desktop build keeps its data: $XDG_DATA_HOME/gunbench, or
// ~/.local/share/gunbench.
std::string default_data_folder_path();

}  // namespace platform
