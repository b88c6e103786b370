// gb-spritepack: reads what the packer needs from the root <svg> element of a
// sprite source (size, view box and our data-* attributes). It is not an XML
// parser: it finds the first <svg ...> tag and splits its attributes.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace gb::spritepack {

struct SvgHeader {
  double width = 0;   // user units (px), from width/height or else the viewBox
  double height = 0;
  std::map<std::string, std::string> attributes;  // every attribute of the root element

  std::optional<std::string> attribute(const std::string& name) const;
};

// Parses the root element of an SVG document. Throws std::runtime_error with
// a short reason when there is no <svg> element or no usable size.
SvgHeader parse_svg_header(const std::string& text);

// Parses "a b" (comma or space separated) into two numbers; false on anything else.
bool parse_number_pair(const std::string& text, double& a, double& b);

}  // namespace gb::spritepack
