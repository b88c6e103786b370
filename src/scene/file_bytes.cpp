// file_bytes.cpp: see file_bytes.h.
#include "scene/file_bytes.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace scene {

std::optional<std::string> read_file_bytes(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  struct stat st {};
  if (!f || fstat(fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f.get());
  bytes.resize(got);  // shorter than it was a moment ago
  // Whatever a file that grew meanwhile has more, in blocks.
  char block[65536];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, f.get())) > 0) bytes.append(block, n);
  if (std::ferror(f.get())) return std::nullopt;
  return bytes;
}

}  // namespace scene
