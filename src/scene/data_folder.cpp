// data_folder.cpp: the name check shared by every data folder, and the
// in-memory folder used by tests and as the fallback.
#include "scene/data_folder.h"

#include <algorithm>

#include "scene/log.h"

namespace scene {

// Checks names component by component and keeps an in-memory folder as a vector of name and bytes
// pairs. Writing refuses and logs an unsafe name before touching the vector, while the lookups
// just compare whole names, so an unsafe one is simply not found. The default rename is built from
// the virtual read, write and remove calls, so it works on top of whatever a derived folder
// provides.
bool is_safe_name(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  // The `<=` lets a trailing slash show up as an empty part: "a/" brings start to 2, equal to the
  // size, and is refused, while "a" brings it to 2, past the size, and ends the loop.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    // Empty parts ("a//b", "a/") are refused too: a name is a plain path.
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

namespace {
bool check_name(const std::string& name) {
  if (is_safe_name(name)) return true;
  log().error("data.unsafe_name", "refused data folder name \"" + name + "\"");
  return false;
}
}  // namespace

std::optional<std::string> MemoryDataFolder::read(const std::string& name) const {
  for (const auto& [n, bytes] : files_)
    if (n == name) return bytes;
  return std::nullopt;
}

bool MemoryDataFolder::write_atomic(const std::string& name, std::string_view bytes) {
  if (!check_name(name)) return false;
  // Replacing in place keeps names unique, which read() and remove() need because they stop at the
  // first match.
  for (auto& [n, b] : files_)
    if (n == name) {
      b.assign(bytes);
      return true;
    }
  files_.emplace_back(name, std::string(bytes));
  return true;
}

bool MemoryDataFolder::remove(const std::string& name) {
  auto it = std::find_if(files_.begin(), files_.end(), [&](const auto& f) { return f.first == name; });
  if (it == files_.end()) return false;
  files_.erase(it);
  return true;
}

bool MemoryDataFolder::exists(const std::string& name) const {
  return std::any_of(files_.begin(), files_.end(), [&](const auto& f) { return f.first == name; });
}

std::vector<std::string> MemoryDataFolder::list(const std::string& dir) const {
  // The added slash keeps "banners2/x" out of list("banners").
  std::string prefix = dir.empty() ? std::string() : dir + "/";
  std::vector<std::string> out;
  for (const auto& f : files_) {
    const std::string& n = f.first;
    if (n.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest = n.substr(prefix.size());
    if (rest.find('/') == std::string::npos) out.push_back(rest);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool DataFolder::rename(const std::string& from, const std::string& to) {
  std::optional<std::string> bytes = read(from);
  // The source is removed last, so a failed read or write leaves it in place.
  return bytes && write_atomic(to, *bytes) && remove(from);
}

}  // namespace scene
