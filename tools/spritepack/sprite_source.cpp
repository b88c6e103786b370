// gb-spritepack: sprite source settings (see sprite_source.h).
#include "spritepack/sprite_source.h"

#include "spritepack/svg_header.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace gb::spritepack {
namespace {

// Builds a sprite's settings in layers: the SVG's own size and built-in defaults first, then the
// sidecar file, then the attributes of the root element. Each layer writes over the same
// variables, so their order is what decides which setting wins. Range checks and rounding come
// last, on the final values. Errors raised on the way pass through one outer catch that puts the
// SVG path in front, which is why the inner messages leave it out.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the file");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The outputs are written only once both elements have passed, so a refused pair leaves the
// earlier values intact.
bool json_pair(const nlohmann::json& j, double& a, double& b) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  a = j[0].get<double>();
  b = j[1].get<double>();
  return true;
}

}  // namespace

SpriteSource load_sprite_source(const std::string& svg_path, const std::string& root) {
  SpriteSource s;
  s.svg_path = svg_path;
  try {
    // Both paths are resolved first, so symbolic links and ".." cannot hide where the file really
    // lies. With root "art", "art/guns/a.svg" becomes "guns/a.svg" and the name "guns/a"; a file
    // outside the root yields a leading "..".
    fs::path rel = fs::weakly_canonical(svg_path).lexically_relative(fs::weakly_canonical(root));
    if (rel.empty() || *rel.begin() == "..") throw std::runtime_error("is not below the sprite root " + root);
    if (rel.extension() != ".svg") throw std::runtime_error("is not an .svg file");
    s.name = rel.replace_extension().generic_string();

    SvgHeader header = parse_svg_header(read_file(svg_path));
    double units_per_world = 100;
    double raster_w = header.width, raster_h = header.height;

    fs::path sidecar = fs::path(svg_path).replace_extension(".json");
    if (fs::exists(sidecar)) {
      s.sidecar_path = sidecar.string();
      nlohmann::json j;
      try {
        j = nlohmann::json::parse(read_file(sidecar));
      } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("sidecar " + sidecar.string() + " is not JSON: " + e.what());
      }
      if (j.contains("pivot") && !json_pair(j["pivot"], s.pivot_x, s.pivot_y))
        throw std::runtime_error("sidecar " + sidecar.string() + ": \"pivot\" must be [x, y]");
      if (j.contains("raster_size") && !json_pair(j["raster_size"], raster_w, raster_h))
        throw std::runtime_error("sidecar " + sidecar.string() + ": \"raster_size\" must be [w, h]");
      if (j.contains("pixels_per_unit")) {
        if (!j["pixels_per_unit"].is_number())
          throw std::runtime_error("sidecar " + sidecar.string() + ": \"pixels_per_unit\" must be a number");
        units_per_world = j["pixels_per_unit"].get<double>();
      }
    }

    if (auto v = header.attribute("data-pivot"); v && !parse_number_pair(*v, s.pivot_x, s.pivot_y))
      throw std::runtime_error("data-pivot='" + *v + "' must be two numbers");
    if (auto v = header.attribute("data-raster-size"); v && !parse_number_pair(*v, raster_w, raster_h))
      throw std::runtime_error("data-raster-size='" + *v + "' must be two numbers");
    if (auto v = header.attribute("data-pixels-per-unit")) {
      try {
        size_t used = 0;
        units_per_world = std::stod(*v, &used);
        // stod stops quietly at the first character it cannot use: "100px" uses 3 of 5 characters
        // and is refused here.
        if (used != v->size()) throw std::invalid_argument("trailing text");
      } catch (const std::exception&) {
        throw std::runtime_error("data-pixels-per-unit='" + *v + "' must be a number");
      }
    }

    if (units_per_world <= 0) throw std::runtime_error("pixels per unit must be positive");
    // The check precedes rounding, so 0.6 is refused although it would round to 1.
    if (raster_w < 1 || raster_h < 1) throw std::runtime_error("raster size must be at least 1x1");
    // The scale below uses this rounded width. An SVG 200 units wide at 100 units per world unit,
    // rastered 400 pixels wide, gets 200 pixels per unit and stays 2 world units wide.
    s.raster_w = int(std::lround(raster_w));
    s.raster_h = int(std::lround(raster_h));
    // The world size stays as drawn whatever the raster size.
    s.pixels_per_unit = units_per_world * double(s.raster_w) / header.width;
  } catch (const std::exception& e) {
    throw std::runtime_error(svg_path + ": " + e.what());
  }
  return s;
}

}  // namespace gb::spritepack
