// gb-fontbake: bakes the text font's signed-distance glyph atlas at build
// time, so the game reads it in one go instead of rasterising every glyph at
// start (src/render/glyph_atlas.h holds the format and the baking, shared
// with the game's fallback for a missing file).
//
//   gb-fontbake --ttf fonts/DejaVuSans.ttf --out resources/fonts/DejaVuSans.glyphs
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/glyph_atlas.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: gb-fontbake --ttf FONT.ttf --out ATLAS.glyphs\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string ttf, out;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--ttf" || a == "--out") && i + 1 < argc)
      (a == "--ttf" ? ttf : out) = argv[++i];
    else
      return usage();
  }
  if (ttf.empty() || out.empty()) return usage();
  std::ifstream in(ttf, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "gb-fontbake: %s cannot be read\n", ttf.c_str());
    return 1;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  render::GlyphAtlas atlas;
  std::string error;
  if (!render::bake_glyph_atlas(bytes, atlas, error)) {
    std::fprintf(stderr, "gb-fontbake: %s %s\n", ttf.c_str(), error.c_str());
    return 1;
  }
  const std::string data = render::encode_glyph_atlas(atlas);
  // Written beside and moved into place, so a stopped build leaves no half file.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
  const std::string tmp = out + ".tmp";
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    o.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!o) {
      std::fprintf(stderr, "gb-fontbake: %s cannot be written\n", tmp.c_str());
      return 1;
    }
  }
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    std::fprintf(stderr, "gb-fontbake: %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  std::printf("gb-fontbake: %zu glyphs, %zu kerning pairs, a %d x %d atlas in %s\n", atlas.glyphs.size(),
              atlas.kerning.size(), atlas.width, atlas.height, out.c_str());
  return 0;
}
