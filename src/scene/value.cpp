// value.cpp: text form of a message / event / host-answer value.
#include "scene/value.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace scene {

namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L && !defined(GB_NO_FLOAT_TO_CHARS)

std::string float_text(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

#else

// No floating-point to_chars (Emscripten's libc++): the same text built from
// printf. The fewest significant digits that read back exactly, then fixed or
// scientific notation, whichever is shorter (fixed on a tie), as to_chars does.
std::string float_text(float f) {
  if (std::isnan(f)) return std::signbit(f) ? "-nan" : "nan";
  if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
  if (f == 0) return std::signbit(f) ? "-0" : "0";
  char buf[48];
  int digits = 1;
  for (; digits < 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(f));
  // buf: [-]d[<point>ddd]e(+|-)XX, the point as the C locale has it.
  std::string_view s = buf;
  std::string sign;
  if (s.front() == '-') {
    sign = "-";
    s.remove_prefix(1);
  }
  std::size_t e = s.find('e');
  std::string mant;
  for (char c : s.substr(0, e))
    if (c >= '0' && c <= '9') mant += c;
  int exp = std::atoi(std::string(s.substr(e + 1)).c_str());
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();

  std::string sci = mant.substr(0, 1);
  if (mant.size() > 1) sci += "." + mant.substr(1);
  int ae = exp < 0 ? -exp : exp;
  sci += exp < 0 ? "e-" : "e+";
  if (ae < 10) sci += "0";
  sci += std::to_string(ae);

  std::string fixed;
  int n = static_cast<int>(mant.size());
  if (exp >= 0) {
    if (n <= exp + 1) {
      // A whole number: its exact digits (the padding need not be zeros).
      std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(f)));
      fixed = buf;
    } else {
      fixed = mant.substr(0, exp + 1) + "." + mant.substr(exp + 1);
    }
  } else {
    fixed = "0." + std::string(-exp - 1, '0') + mant;
  }
  return sign + (fixed.size() <= sci.size() ? fixed : sci);
}

#endif

}  // namespace

std::string value_to_string(const Value& v) {
  switch (v.index()) {
    case 0: return {};
    case 1: return std::get<bool>(v) ? "True" : "False";
    case 2: return std::to_string(std::get<int>(v));
    case 3: return float_text(std::get<float>(v));
    default: return std::get<std::string>(v);
  }
}

}  // namespace scene
