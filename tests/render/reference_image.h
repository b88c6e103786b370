// reference_image.h: a frame compared with its reviewed reference image in
// tests/render/expected/<folder>/<name>.png; the frame of this run is written
// to <build>/test-output/render/<folder>/ beside it. GB_UPDATE_REFERENCES=1
// writes the frame as the new reference where it is missing or differs
// (review the diff); a matching reference stays as it is.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scene/image.h"

namespace render_test {

// Software rasterisers round a few edge pixels differently between builds:
// at most this share of pixels may differ, by any amount.
constexpr double kMaxDifferentShare = 0.002;
constexpr int kSameWithin = 6;  // a channel difference below this is no difference

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// "" when `got` matches the reference (or references are being updated);
// else what differs.
inline std::string differs_from(const scene::Image& got, const std::filesystem::path& ref) {
  if (!std::filesystem::exists(ref))
    return "no reference image " + ref.filename().string() + " (review the frame, then GB_UPDATE_REFERENCES=1)";
  std::string error;
  auto want = scene::decode_image(read_file(ref), 4096, 4096, &error);
  if (!want) return "the reference " + ref.filename().string() + " does not decode: " + error;
  if (want->width != got.width || want->height != got.height) return "the reference has another size";
  long different = 0;
  for (std::size_t i = 0; i < got.rgba.size(); i += 4)
    for (int k = 0; k < 4; ++k)
      if (std::abs(int(got.rgba[i + k]) - int(want->rgba[i + k])) >= kSameWithin) {
        ++different;
        break;
      }
  const double share = double(different) / (double(got.width) * got.height);
  if (share <= kMaxDifferentShare) return {};
  return std::to_string(different) + " pixels differ from " + ref.filename().string();
}

// "" when `got` matches the reference (or references are being updated:
// then a missing or differing one is written, a matching one kept as it is);
// else what differs.
inline std::string compare_with_reference(const scene::Image& got, const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path out = fs::path(GB_BUILD_DIR) / "test-output" / "render" / folder;
  fs::create_directories(out);
  std::ofstream(out / (name + ".png"), std::ios::binary) << scene::encode_png(got);
  const fs::path ref = fs::path(GB_SOURCE_DIR) / "tests/render/expected" / folder / (name + ".png");
  const std::string diff = differs_from(got, ref);
  if (const char* u = std::getenv("GB_UPDATE_REFERENCES"); u && *u == '1') {
    if (diff.empty()) return {};
    fs::create_directories(ref.parent_path());
    std::ofstream(ref, std::ios::binary) << scene::encode_png(got);
    return {};
  }
  return diff.empty() ? diff : diff + " (frame in " + (out / (name + ".png")).string() + ")";
}

}  // namespace render_test
