// Size bounds from text, with binary units.
#include "cli/SizeParse.h"

#include <charconv>
#include <limits>
#include <string>

namespace vindrel::cli {

namespace {

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The factor is matched on an upper-cased copy, so "kb" and "Kb" both give 1024. Other spellings,
// such as "KiB", have no factor.
std::optional<std::int64_t> UnitFactor(std::string_view unit) {
  std::string upper;
  for (char c : unit) upper.push_back(Upper(c));
  if (upper.empty() || upper == "B") return 1;
  if (upper == "K" || upper == "KB") return std::int64_t{1} << 10;
  if (upper == "M" || upper == "MB") return std::int64_t{1} << 20;
  if (upper == "G" || upper == "GB") return std::int64_t{1} << 30;
  if (upper == "T" || upper == "TB") return std::int64_t{1} << 40;
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> ParseSize(std::string_view text, SizeError* error) {
  const auto fail = [error](SizeError why) -> std::optional<std::int64_t> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  // A sign or a leading space leaves no digits, so "-5" and " 5" are malformed.
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0) return fail(SizeError::Malformed);
  // Everything after the digits must be a unit: "1.5M" fails on ".5M". This comes before the
  // number is read, so a huge number with a bad unit is Malformed, not TooLarge.
  const auto factor = UnitFactor(text.substr(digits));
  if (!factor) return fail(SizeError::Malformed);
  std::int64_t number = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + digits, number);
  if (status == std::errc::result_out_of_range) return fail(SizeError::TooLarge);
  if (status != std::errc() || end != text.data() + digits) return fail(SizeError::Malformed);
  // Dividing the limit avoids a signed overflow in the product below. With T the quotient is
  // 8388607, so "8388607T" passes and "8388608T" is TooLarge.
  if (number > std::numeric_limits<std::int64_t>::max() / *factor) return fail(SizeError::TooLarge);
  return number * *factor;
}

}  // namespace vindrel::cli
