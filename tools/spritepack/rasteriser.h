// gb-spritepack: runs rsvg-convert to turn SVG sources into PNGs, several at
// a time. Each call gets an argument vector (posix_spawn), never a shell line.
#pragma once

#include <string>
#include <vector>

namespace gb::spritepack {

struct RasterJob {
  std::string svg;  // source file
  std::string png;  // file to write
  int width = 0;    // output size in pixels
  int height = 0;
};

// Runs up to `parallel` rsvg-convert processes at once. Throws
// std::runtime_error naming the first source that failed; a failed job's
// output file is removed so no half-written PNG is taken for a good one.
void rasterise_all(const std::string& rsvg_convert, const std::vector<RasterJob>& jobs, int parallel);

}  // namespace gb::spritepack
