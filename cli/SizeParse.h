// Reading the size bounds of the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vindrel::cli {

// A whole number of bytes with an optional unit: B (the default), K or KB, M or MB, G or GB,
// in powers of 1024 and in either letter case. No value comes back for a malformed text or a
// size beyond a signed 64-bit count.
std::optional<std::int64_t> ParseSize(std::string_view text);

}  // namespace vindrel::cli
