// gb-spritepack: root <svg> attribute reader (see svg_header.h).
#include "spritepack/svg_header.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace gb::spritepack {
namespace {

// Skips the prolog, comments, doctype and processing instructions; returns
// the position just after "<svg" or npos.
size_t find_svg_tag(const std::string& t) {
  size_t i = 0;
  while ((i = t.find('<', i)) != std::string::npos) {
    // Comments must be tested before the general "<!" case, which ends at the first '>': a comment
    // such as "<!-- a > b -->" would otherwise end too early.
    if (t.compare(i, 4, "<!--") == 0) {
      size_t end = t.find("-->", i + 4);
      if (end == std::string::npos) return std::string::npos;
      i = end + 3;
      continue;
    }
    if (t.compare(i, 2, "<?") == 0 || t.compare(i, 2, "<!") == 0) {
      size_t end = t.find('>', i);
      if (end == std::string::npos) return std::string::npos;
      i = end + 1;
      continue;
    }
    // The root may carry a namespace prefix ("<svg:svg").
    size_t name = i + 1, name_end = name;
    while (name_end < t.size() && !std::isspace(static_cast<unsigned char>(t[name_end])) && t[name_end] != '>' &&
           t[name_end] != '/')
      ++name_end;
    std::string tag = t.substr(name, name_end - name);
    // The size test demands a non-empty prefix before ":svg". The returned position is where
    // parse_svg_header starts reading attributes.
    if (tag == "svg" || (tag.size() > 4 && tag.compare(tag.size() - 4, 4, ":svg") == 0)) return name_end;
    return std::string::npos;  // the first element is not <svg>
  }
  return std::string::npos;
}

// A length in user units: plain numbers and "px"; other units are refused.
bool parse_length(const std::string& s, double& out) {
  const char* begin = s.c_str();
  char* end = nullptr;
  // strtod leaves end at the first unused character, so "12px" gives 12 with "px" left over, while
  // "50%" leaves "%" and is refused.
  out = std::strtod(begin, &end);
  if (end == begin) return false;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  return unit.empty() || unit == "px";
}

std::vector<double> parse_numbers(const std::string& s) {
  std::string t = s;
  for (char& c : t)
    if (c == ',') c = ' ';
  std::istringstream in(t);
  std::vector<double> out;
  double v;
  while (in >> v) out.push_back(v);
  // The read loop always ends in a failed read; only one that ran out of text has reached eof. "1
  // 2 x" stops at the x, and the emptied list then fails the callers' count checks.
  if (!in.eof()) out.clear();  // something that is not a number
  return out;
}

}  // namespace

std::optional<std::string> SvgHeader::attribute(const std::string& name) const {
  auto it = attributes.find(name);
  if (it == attributes.end()) return std::nullopt;
  return it->second;
}

bool parse_number_pair(const std::string& text, double& a, double& b) {
  std::vector<double> v = parse_numbers(text);
  // Testing the count before assigning leaves a and b untouched on failure, so a caller's defaults
  // survive.
  if (v.size() != 2) return false;
  a = v[0];
  b = v[1];
  return true;
}

SvgHeader parse_svg_header(const std::string& t) {
  size_t i = find_svg_tag(t);
  if (i == std::string::npos) throw std::runtime_error("no <svg> root element");
  SvgHeader h;
  // Each pass takes one name, its '=' and a quoted value, and leaves i just past the closing
  // quote. The tag's end is looked for only between attributes.
  while (true) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (i >= t.size()) throw std::runtime_error("unterminated <svg> tag");
    // A '/' here covers a self-closing root.
    if (t[i] == '>' || t[i] == '/') break;
    size_t name_start = i;
    while (i < t.size() && t[i] != '=' && !std::isspace(static_cast<unsigned char>(t[i])) && t[i] != '>') ++i;
    std::string name = t.substr(name_start, i - name_start);
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (i >= t.size() || t[i] != '=') throw std::runtime_error("attribute '" + name + "' of <svg> has no value");
    ++i;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) throw std::runtime_error("attribute '" + name + "' is not quoted");
    char quote = t[i++];
    // Searching for the same quote that opened the value lets it contain the other kind, or a '>'.
    size_t end = t.find(quote, i);
    if (end == std::string::npos) throw std::runtime_error("attribute '" + name + "' is not closed");
    // The value is stored as written, with entities left undecoded. If a name is repeated, the
    // later value replaces the earlier.
    h.attributes[name] = t.substr(i, end - i);
    i = end + 1;
  }

  double vw = 0, vh = 0;
  if (auto vb = h.attribute("viewBox")) {
    std::vector<double> v = parse_numbers(*vb);
    // A malformed viewBox is refused even when width and height would supply the size. In "0 0 24
    // 32" the last two numbers give 24 by 32; the first two are not used.
    if (v.size() != 4 || v[2] <= 0 || v[3] <= 0) throw std::runtime_error("viewBox '" + *vb + "' is not four numbers");
    vw = v[2];
    vh = v[3];
  }
  auto w = h.attribute("width"), ht = h.attribute("height");
  // Both are needed for this branch: a lone width is ignored in favour of the viewBox. When both
  // are present but one is in another unit, such as "100%", the call throws and does not fall back
  // to the viewBox.
  if (w && ht) {
    if (!parse_length(*w, h.width) || !parse_length(*ht, h.height))
      throw std::runtime_error("width/height must be plain numbers or px (got '" + *w + "', '" + *ht + "')");
  } else {
    h.width = vw;
    h.height = vh;
  }
  // Without a viewBox vw and vh are still zero, so a root with no size at all ends here, as does
  // an explicit zero or negative size. Callers can therefore divide by the width.
  if (h.width <= 0 || h.height <= 0) throw std::runtime_error("the <svg> root has neither width/height nor a viewBox");
  return h;
}

}  // namespace gb::spritepack
