// gb-spritepack: build-time sprite tool. Rasterises SVG sprite sources with
// rsvg-convert, packs them into atlas pages and writes atlas_N.png plus the
// index sprites.json. Run by the gb_assets target (assets/CMakeLists.txt);
// see docs/asset-tools.md.
#include "spritepack/image.h"
#include "spritepack/packer.h"
#include "spritepack/page_groups.h"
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

// Drives a sprite build from the command line to the finished atlas. main passes argv through
// parse to run, and a std::exception thrown on the way becomes a message on stderr and exit status
// 1. run loads the sources, refreshes stale rasters in the cache, packs the images by group, draws
// the pages and writes the index last. Once the sources are sorted, the lists of rasters, images,
// sizes and group names follow the same index, so none of them may be reordered alone; the packing
// order is kept apart in `order`.
struct Options {
  std::string root;
  std::string out;
  std::string cache;
  std::string rsvg = "rsvg-convert";
  std::string groups;
  int jobs = 0;
  PackOptions pack;
  std::vector<std::string> files;
};

const char* kUsage =
    "usage: gb-spritepack --root DIR --out DIR [--cache DIR] [--rsvg PATH] [--jobs N]\n"
    "                     [--groups FILE] [--page-size N] [--padding N] [--power-of-two] FILE.svg...\n";

// std::stoi stops at the first character it cannot use, so the count it reports is compared with
// the whole length: "12px" uses 2 of 4 characters and is refused. Text without a number and values
// too big for int throw inside stoi and end in the same message.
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
  o.pack.power_of_two = false;  // pages fitted to their content; every texture size draws
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i on to the argument it returns, so the loop does not read that argument again as an
    // option or a file. It takes whatever follows, even text that begins with a dash.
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
    else if (a == "--groups") o.groups = value();
    else if (a == "--power-of-two") o.pack.power_of_two = true;
    else if (a == "--no-power-of-two") o.pack.power_of_two = false;
    else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (!a.empty() && a[0] == '-') throw std::runtime_error("unknown option " + a);
    else o.files.push_back(a);
  }
  if (o.root.empty() || o.out.empty()) throw std::runtime_error("--root and --out are required");
  if (o.cache.empty()) o.cache = o.out + ".cache";
  // Zero or a negative count means one job per hardware thread. hardware_concurrency may return 0
  // when it cannot tell, hence the floor of 1.
  if (o.jobs <= 0) o.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  return o;
}

// A cached raster is good when it is newer than its source and sidecar.
bool cache_fresh(const SpriteSource& s, const fs::path& png) {
  // The error_code form makes a raster that does not exist count as stale instead of throwing. The
  // source and sidecar times below use the throwing form, so a missing source stops the run.
  std::error_code ec;
  auto t = fs::last_write_time(png, ec);
  if (ec) return false;
  if (fs::last_write_time(s.svg_path) > t) return false;
  if (!s.sidecar_path.empty() && fs::last_write_time(s.sidecar_path) > t) return false;
  return true;
}

int run(Options o) {
  std::vector<SpriteSource> sources;
  for (const std::string& f : o.files) sources.push_back(load_sprite_source(f, o.root));
  // Makes the result independent of the order of files on the command line, and brings equal names
  // together for the check below, which compares only neighbours.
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
    // `rasters` gets a path for each source, `jobs` only the stale ones, so the two lists do not
    // share an index.
    if (!cache_fresh(s, png)) jobs.push_back({s.svg_path, png.string(), s.raster_w, s.raster_h});
  }
  rasterise_all(o.rsvg, jobs, o.jobs);

  std::vector<Image> images;
  std::vector<PackSize> sizes;
  for (size_t i = 0; i < sources.size(); ++i) {
    Image img = load_png(rasters[i].string());
    // Cached rasters pass this check too. The fit check above used the wanted size, while packing
    // and the index use the size of the loaded image, so both must agree.
    if (img.w != sources[i].raster_w || img.h != sources[i].raster_h)
      throw std::runtime_error(sources[i].svg_path + ": rasterised to " + std::to_string(img.w) + "x" +
                               std::to_string(img.h) + " instead of " + std::to_string(sources[i].raster_w) + "x" +
                               std::to_string(sources[i].raster_h));
    bleed_transparent_colour(img, 2);
    sizes.push_back({img.w, img.h});
    images.push_back(std::move(img));
  }

  // Each group's sprites on pages of their own, packed in natural name order
  // (a carousel's numbered pictures stay together when a group needs more
  // than one page).
  const PageGroups groups = o.groups.empty() ? PageGroups() : PageGroups::load(o.groups);
  std::vector<std::string> group_names;
  for (const SpriteSource& s : sources) group_names.push_back(groups.group_of(s.name));
  // The packer knows groups by number: a group's number is its position in this sorted list
  // without duplicates. Group names b, a, b give the list a, b and the numbers 1, 0, 1. The binary
  // searches below need it sorted.
  std::vector<std::string> distinct = group_names;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  // order[k] is the source packed at position k. Names p1, p10, p2 are sorted as plain text, and
  // natural order makes this 0, 2, 1.
  std::vector<size_t> order(sources.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return natural_less(sources[a].name, sources[b].name); });
  for (const auto& [group, size] : groups.page_sizes()) {
    auto it = std::lower_bound(distinct.begin(), distinct.end(), group);
    // Groups without a sprite here have no number and are passed over. The size is capped because
    // the packer throws on a group page larger than the general limit.
    if (it != distinct.end() && *it == group) o.pack.group_page_size[int(it - distinct.begin())] = std::min(size, o.pack.max_page_size);
  }
  std::vector<PackSize> in_order;
  for (size_t i : order) {
    PackSize p = sizes[i];
    p.group = int(std::lower_bound(distinct.begin(), distinct.end(), group_names[i]) - distinct.begin());
    in_order.push_back(p);
  }

  PackResult packed;
  try {
    PackResult r = pack_rectangles(in_order, o.pack);
    packed.pages = std::move(r.pages);
    packed.placements.resize(sources.size());
    // Turns the packer's order back into source order: with order 0, 2, 1 the placement at k = 1
    // belongs to source 2.
    for (size_t k = 0; k < order.size(); ++k) packed.placements[order[k]] = r.placements[k];
  } catch (const std::exception& e) {
    // Put the file name on the packer's "rectangle N".
    std::string msg = e.what();
    for (size_t k = 0; k < order.size(); ++k)
      if (std::string prefix = "rectangle " + std::to_string(k) + " "; msg.rfind(prefix, 0) == 0)
        msg = sources[order[k]].svg_path + ": " + msg.substr(prefix.size());
    throw std::runtime_error(msg);
  }

  std::vector<Image> pages;
  for (const PackSize& p : packed.pages) pages.emplace_back(p.w, p.h);
  for (size_t i = 0; i < images.size(); ++i) {
    const Placement& at = packed.placements[i];
    // The packer sets a sprite padding / 2 inside its cell, so extruding by the same amount stays
    // within the cell. With padding 5, neighbours are 5 apart and each extrudes 2, which leaves 1
    // clear pixel between them.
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
    // Page numbers run without gaps, so the first missing file ends the search: with 2 pages now
    // and 4 before, atlas_2 and atlas_3 go and the loop stops at atlas_4.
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
  // The outer braces and line breaks are written by hand because dump() without an indent puts a
  // whole value on one line. A new top-level key in `index` must be added here as well, or it does
  // not reach the file.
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
