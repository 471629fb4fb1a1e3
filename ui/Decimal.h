// A whole number as the window's texts write it: plain decimal digits, no grouping.
#pragma once

#include <cstdint>
#include <string>

namespace vindrel::ui {

inline std::u16string Decimal(std::int64_t Value) {
  const std::string digits = std::to_string(Value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace vindrel::ui
