// Rendering of sizes: a byte count or one rounded decimal of a binary unit.
#include "engine/SizeText.h"

#include <cmath>
#include <string>

namespace vindrel {

namespace {

// Digits of a non-negative whole number with a separator between groups of three.
std::u16string Grouped(std::uint64_t value, std::u16string_view separator) {
  const std::string digits = std::to_string(value);
  std::u16string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.append(separator);
    out.push_back(static_cast<char16_t>(digits[i]));
  }
  return out;
}

}  // namespace

std::u16string SizeToText(std::int64_t Size, std::u16string_view ThousandsSeparator,
                          std::u16string_view DecimalSeparator) {
  if (Size < 1024) {
    std::u16string text;
    std::uint64_t magnitude = static_cast<std::uint64_t>(Size);
    if (Size < 0) {
      text.push_back(u'-');
      magnitude = ~magnitude + 1;  // also right for the most negative value
    }
    text += Grouped(magnitude, ThousandsSeparator);
    return text + u" Bytes";
  }
  double divisor = 1073741824.0;
  std::u16string_view unit = u" GB";
  if (Size < 1048576) {
    divisor = 1024.0;
    unit = u" KB";
  } else if (Size < 1073741824) {
    divisor = 1048576.0;
    unit = u" MB";
  }
  // Tenths, rounded half away from zero.
  const auto tenths = static_cast<std::uint64_t>(std::round(double(Size) / divisor * 10.0));
  std::u16string text = Grouped(tenths / 10, ThousandsSeparator);
  text.append(DecimalSeparator);
  text.push_back(static_cast<char16_t>(u'0' + tenths % 10));
  text.append(unit);
  return text;
}

}  // namespace vindrel
