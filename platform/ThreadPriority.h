// Thread priorities on one scale for every system.
#pragma once

#include <cstdint>

namespace vindrel::platform {

enum class ThreadPriority : std::uint8_t {
  Idle,
  Lowest,
  Lower,
  Normal,
  Higher,
  Highest,
  TimeCritical
};

// Applies `priority` to the calling thread (a nice value on POSIX). Normal keeps what the
// thread was started with. Raising priority needs privileges; failure is ignored.
void SetCurrentThreadPriority(ThreadPriority priority);

}  // namespace vindrel::platform
