// value.h: the argument of a message or an animation event, and of a host call
// answer: nothing, a bool, an int, a float or a string.
#pragma once

#include <string>
#include <variant>

namespace scene {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

std::string value_to_string(const Value& v);

}  // namespace scene
