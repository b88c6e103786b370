// file_bytes.cpp: see file_bytes.h.
#include "scene/file_bytes.h"

#include <cstdio>
#include <memory>

namespace scene {

std::optional<std::string> read_file_bytes(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  std::string bytes;
  long size = -1;
  if (std::fseek(f.get(), 0, SEEK_END) == 0) size = std::ftell(f.get());
  if (size >= 0 && std::fseek(f.get(), 0, SEEK_SET) == 0) {
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f.get());
    if (got != bytes.size()) {
      if (std::ferror(f.get())) return std::nullopt;
      bytes.resize(got);  // shorter than it was a moment ago
    }
  }
  // Whatever is left (a file that grew, or one that cannot seek), in blocks.
  char block[65536];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, f.get())) > 0) bytes.append(block, n);
  if (std::ferror(f.get())) return std::nullopt;
  return bytes;
}

}  // namespace scene
