// Thread priorities as the system's own levels.
#include "platform/ThreadPriority.h"

#include "platform/win32/Wide.h"

namespace vindrel::platform {

void SetCurrentThreadPriority(ThreadPriority priority) {
  // In the order of ThreadPriority.
  constexpr int kLevels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                             THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                             THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                             THREAD_PRIORITY_TIME_CRITICAL};
  if (priority == ThreadPriority::Normal) return;  // keep what the thread was started with
  // Raising past "highest" needs privileges that may be missing; failure is ignored.
  (void)::SetThreadPriority(::GetCurrentThread(), kLevels[static_cast<int>(priority)]);
}

}  // namespace vindrel::platform
