// gb-spritepack: one sprite source, an SVG file under the sprite root, and
// the settings read from its root element or its sidecar file:
//   name             path below the root without ".svg" ("demo/pistol_slide")
//   pivot            data-pivot="x y", normalized, origin bottom-left (default 0.5 0.5)
//   pixels_per_unit  data-pixels-per-unit: SVG units per world unit (default 100)
//   raster size      data-raster-size="w h" in pixels (default: the SVG's own size)
// A sidecar "<stem>.json" beside the SVG may give "pivot", "pixels_per_unit"
// and "raster_size" as defaults; an attribute on the SVG wins over it.
#pragma once

#include <string>

namespace gb::spritepack {

struct SpriteSource {
  std::string name;
  std::string svg_path;
  std::string sidecar_path;  // empty when there is none
  int raster_w = 0;
  int raster_h = 0;
  double pivot_x = 0.5;
  double pivot_y = 0.5;
  double pixels_per_unit = 100;  // of the rasterised image: SVG units per world unit times the raster scale
};

// Reads the SVG at `svg_path`, which must lie below `root`. Throws
// std::runtime_error whose message starts with the file name.
SpriteSource load_sprite_source(const std::string& svg_path, const std::string& root);

}  // namespace gb::spritepack
