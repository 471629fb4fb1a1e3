// Reading the size bounds of the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vindrel::cli {

// Why a size could not be read.
enum class SizeError { Malformed, TooLarge };

// A whole number of bytes with an optional unit: B (the default), K or KB, M or MB, G or GB,
// T or TB, in powers of 1024 and in either letter case. No value comes back for a malformed
// text or a size beyond a signed 64-bit count; `error`, when given, then says which.
std::optional<std::int64_t> ParseSize(std::string_view text, SizeError* error = nullptr);

}  // namespace vindrel::cli
