// Thread priorities as the system's own levels.
#include "platform/ThreadPriority.h"

#include "platform/win32/Wide.h"

namespace vindrel::platform {

void SetCurrentThreadPriority(ThreadPriority priority) {
  int level = THREAD_PRIORITY_NORMAL;
  switch (priority) {
    case ThreadPriority::Normal:
      return;  // keep what the thread was started with
    case ThreadPriority::Idle:
      level = THREAD_PRIORITY_IDLE;
      break;
    case ThreadPriority::Lowest:
      level = THREAD_PRIORITY_LOWEST;
      break;
    case ThreadPriority::Lower:
      level = THREAD_PRIORITY_BELOW_NORMAL;
      break;
    case ThreadPriority::Higher:
      level = THREAD_PRIORITY_ABOVE_NORMAL;
      break;
    case ThreadPriority::Highest:
      level = THREAD_PRIORITY_HIGHEST;
      break;
    case ThreadPriority::TimeCritical:
      level = THREAD_PRIORITY_TIME_CRITICAL;
      break;
  }
  // Raising past "highest" needs privileges that may be missing; failure is ignored.
  (void)::SetThreadPriority(::GetCurrentThread(), level);
}

}  // namespace vindrel::platform
