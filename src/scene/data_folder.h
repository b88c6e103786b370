// data_folder.h: the app's persistent data folder, given by the platform.
// Names are relative paths inside the folder ("settings.json", "banners/0.png");
// a name that could leave the folder is refused (is_safe_name).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

class DataFolder {
 public:
  virtual ~DataFolder() = default;
  // Absolute path of the folder (informative; files go through the methods).
  virtual std::string root() const = 0;
  virtual std::optional<std::string> read(const std::string& name) const = 0;
  // Writes to a temporary file and renames it over the name, so a crash in
  // the middle leaves either the old or the new contents, never a mix.
  virtual bool write_atomic(const std::string& name, std::string_view bytes) = 0;
  virtual bool remove(const std::string& name) = 0;
  // Moves a file to another name in the folder, replacing what is there. The
  // default copies and removes; folders on disk rename, which also works for
  // a file that cannot be read.
  virtual bool rename(const std::string& from, const std::string& to);
  virtual bool exists(const std::string& name) const = 0;
  // Why read() of an entry that is there cannot give its bytes (no read
  // permission, a dangling symlink, a folder or a pipe in its place); "" when
  // it can, or when there is nothing by that name.
  virtual std::string read_problem(const std::string& name) const { return {}; }
  // Files directly inside the sub-folder `dir` ("" for the root).
  virtual std::vector<std::string> list(const std::string& dir) const = 0;
  // Makes writes durable where the platform needs an extra step (browser storage).
  virtual void sync() {}
};

// True for a relative name made of plain components: not empty, no leading
// '/', no "." or ".." component, no backslash, no NUL.
bool is_safe_name(std::string_view name);

// A data folder kept in memory (unit tests, and the fallback when the
// platform's folder cannot be used).
class MemoryDataFolder : public DataFolder {
 public:
  std::string root() const override { return "memory:"; }
  std::optional<std::string> read(const std::string& name) const override;
  bool write_atomic(const std::string& name, std::string_view bytes) override;
  bool remove(const std::string& name) override;
  bool exists(const std::string& name) const override;
  std::vector<std::string> list(const std::string& dir) const override;

 private:
  std::vector<std::pair<std::string, std::string>> files_;
};

}  // namespace scene
