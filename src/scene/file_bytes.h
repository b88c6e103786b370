// file_bytes.h: a whole file read into memory with one read of its size
// (files under the browser build's file system are read at that cost, not
// byte by byte through a stream).
#pragma once

#include <optional>
#include <string>

namespace scene {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> read_file_bytes(const std::string& path);

}  // namespace scene
