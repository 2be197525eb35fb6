#pragma once
// Objects wired to entry i of an array field are named after it, "Slot[3]", so that the
// console, the demo and the tests reach them by the field's name.
#include <string>
#include <string_view>

namespace core {

inline std::string indexed(std::string_view field, int i) {
  return std::string(field) + "[" + std::to_string(i) + "]";
}

}  // namespace core
