// The millisecond tick count a search's elapsed time is measured with.
#pragma once

#include <chrono>
#include <cstdint>

namespace vindrel::ui {

// Milliseconds of a steady clock, wrapping at 2^32 like the system's tick count; differences
// of two readings stay right across the wrap.
inline std::uint32_t TickCount() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace vindrel::ui
