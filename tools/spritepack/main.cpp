// gb-spritepack: build-time sprite tool. Rasterises SVG sprite sources with
// rsvg-convert, packs them into atlas pages and writes atlas_N.png plus the
// index sprites.json. Run by the gb_assets target (assets/CMakeLists.txt);
// see docs/asset-tools.md.
#include "spritepack/image.h"
#include "spritepack/packer.h"
#include "spritepack/rasteriser.h"
#include "spritepack/sprite_source.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace gb::spritepack;

namespace {

struct Options {
  std::string root;
  std::string out;
  std::string cache;
  std::string rsvg = "rsvg-convert";
  int jobs = 0;
  PackOptions pack;
  std::vector<std::string> files;
};

const char* kUsage =
    "usage: gb-spritepack --root DIR --out DIR [--cache DIR] [--rsvg PATH] [--jobs N]\n"
    "                     [--page-size N] [--padding N] [--no-power-of-two] FILE.svg...\n";

int to_int(const std::string& flag, const std::string& v) {
  try {
    size_t used = 0;
    int n = std::stoi(v, &used);
    if (used == v.size()) return n;
  } catch (const std::exception&) {
  }
  throw std::runtime_error(flag + " wants a whole number, got '" + v + "'");
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    if (a == "--root") o.root = value();
    else if (a == "--out") o.out = value();
    else if (a == "--cache") o.cache = value();
    else if (a == "--rsvg") o.rsvg = value();
    else if (a == "--jobs") o.jobs = to_int(a, value());
    else if (a == "--page-size") o.pack.max_page_size = to_int(a, value());
    else if (a == "--padding") o.pack.padding = to_int(a, value());
    else if (a == "--no-power-of-two") o.pack.power_of_two = false;
    else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (!a.empty() && a[0] == '-') throw std::runtime_error("unknown option " + a);
    else o.files.push_back(a);
  }
  if (o.root.empty() || o.out.empty()) throw std::runtime_error("--root and --out are required");
  if (o.cache.empty()) o.cache = o.out + ".cache";
  if (o.jobs <= 0) o.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  return o;
}

// A cached raster is good when it is newer than its source and sidecar.
bool cache_fresh(const SpriteSource& s, const fs::path& png) {
  std::error_code ec;
  auto t = fs::last_write_time(png, ec);
  if (ec) return false;
  if (fs::last_write_time(s.svg_path) > t) return false;
  if (!s.sidecar_path.empty() && fs::last_write_time(s.sidecar_path) > t) return false;
  return true;
}

int run(const Options& o) {
  std::vector<SpriteSource> sources;
  for (const std::string& f : o.files) sources.push_back(load_sprite_source(f, o.root));
  std::sort(sources.begin(), sources.end(), [](const SpriteSource& a, const SpriteSource& b) { return a.name < b.name; });
  for (size_t i = 1; i < sources.size(); ++i)
    if (sources[i].name == sources[i - 1].name)
      throw std::runtime_error("two sources give the sprite name " + sources[i].name);

  // Refuse what cannot fit before spending time on rasterising.
  for (const SpriteSource& s : sources)
    if (s.raster_w + o.pack.padding > o.pack.max_page_size || s.raster_h + o.pack.padding > o.pack.max_page_size)
      throw std::runtime_error(s.svg_path + ": " + std::to_string(s.raster_w) + "x" + std::to_string(s.raster_h) +
                               " px does not fit a " + std::to_string(o.pack.max_page_size) + " px page; set data-raster-size");

  // Rasterise what is not cached yet. The raster size is part of the file
  // name, so a changed size never reuses an old raster.
  std::vector<fs::path> rasters;
  std::vector<RasterJob> jobs;
  for (const SpriteSource& s : sources) {
    fs::path png = fs::path(o.cache) / (s.name + "." + std::to_string(s.raster_w) + "x" + std::to_string(s.raster_h) + ".png");
    fs::create_directories(png.parent_path());
    rasters.push_back(png);
    if (!cache_fresh(s, png)) jobs.push_back({s.svg_path, png.string(), s.raster_w, s.raster_h});
  }
  rasterise_all(o.rsvg, jobs, o.jobs);

  std::vector<Image> images;
  std::vector<PackSize> sizes;
  for (size_t i = 0; i < sources.size(); ++i) {
    Image img = load_png(rasters[i].string());
    if (img.w != sources[i].raster_w || img.h != sources[i].raster_h)
      throw std::runtime_error(sources[i].svg_path + ": rasterised to " + std::to_string(img.w) + "x" +
                               std::to_string(img.h) + " instead of " + std::to_string(sources[i].raster_w) + "x" +
                               std::to_string(sources[i].raster_h));
    bleed_transparent_colour(img, 2);
    sizes.push_back({img.w, img.h});
    images.push_back(std::move(img));
  }

  PackResult packed;
  try {
    packed = pack_rectangles(sizes, o.pack);
  } catch (const std::exception& e) {
    // Put the file name on the packer's "rectangle N".
    std::string msg = e.what();
    for (size_t i = 0; i < sources.size(); ++i)
      if (std::string prefix = "rectangle " + std::to_string(i) + " "; msg.rfind(prefix, 0) == 0)
        msg = sources[i].svg_path + ": " + msg.substr(prefix.size());
    throw std::runtime_error(msg);
  }

  std::vector<Image> pages;
  for (const PackSize& p : packed.pages) pages.emplace_back(p.w, p.h);
  for (size_t i = 0; i < images.size(); ++i) {
    const Placement& at = packed.placements[i];
    blit_extruded(images[i], pages[size_t(at.page)], at.x, at.y, o.pack.padding / 2);
  }

  fs::create_directories(o.out);
  nlohmann::ordered_json index;
  index["version"] = 1;
  index["pages"] = nlohmann::ordered_json::array();
  for (size_t p = 0; p < pages.size(); ++p) {
    std::string file = "atlas_" + std::to_string(p) + ".png";
    write_png((fs::path(o.out) / file).string(), pages[p]);
    index["pages"].push_back({{"file", file}, {"width", pages[p].w}, {"height", pages[p].h}});
  }
  // Pages left over from a bigger earlier run would confuse a loader that globs.
  for (size_t p = pages.size();; ++p) {
    fs::path stale = fs::path(o.out) / ("atlas_" + std::to_string(p) + ".png");
    if (!fs::remove(stale)) break;
  }
  index["sprites"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < sources.size(); ++i) {
    const SpriteSource& s = sources[i];
    const Placement& at = packed.placements[i];
    index["sprites"].push_back({{"name", s.name},
                                {"page", at.page},
                                {"x", at.x},
                                {"y", at.y},
                                {"w", images[i].w},
                                {"h", images[i].h},
                                {"pivot", {s.pivot_x, s.pivot_y}},
                                {"pixels_per_unit", s.pixels_per_unit}});
  }
  // One page and one sprite a line: short, and a diff shows what moved.
  std::ofstream json(fs::path(o.out) / "sprites.json", std::ios::binary | std::ios::trunc);
  json << "{\n \"version\": " << index["version"].dump() << ",\n \"pages\": [";
  for (size_t i = 0; i < index["pages"].size(); ++i) json << (i ? ",\n  " : "\n  ") << index["pages"][i].dump();
  json << "\n ],\n \"sprites\": [";
  for (size_t i = 0; i < index["sprites"].size(); ++i) json << (i ? ",\n  " : "\n  ") << index["sprites"][i].dump();
  json << "\n ]\n}\n";
  if (!json) throw std::runtime_error(o.out + "/sprites.json: cannot write");

  std::cout << "gb-spritepack: " << sources.size() << " sprites (" << jobs.size() << " rasterised, "
            << sources.size() - jobs.size() << " cached) on " << pages.size() << " page(s):";
  for (const Image& p : pages) std::cout << " " << p.w << "x" << p.h;
  std::cout << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(parse(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "gb-spritepack: " << e.what() << "\n";
    if (argc <= 1) std::cerr << kUsage;
    return 1;
  }
}
