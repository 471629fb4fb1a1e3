// Thread priorities as nice values of the calling thread.
#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vindrel::platform {

void SetCurrentThreadPriority(ThreadPriority priority) {
  int nice = 0;
  switch (priority) {
    case ThreadPriority::Normal:
      return;  // keep whatever the process was started with
    case ThreadPriority::Idle:
      nice = 19;
      break;
    case ThreadPriority::Lowest:
      nice = 10;
      break;
    case ThreadPriority::Lower:
      nice = 5;
      break;
    case ThreadPriority::Higher:
      nice = -5;
      break;
    case ThreadPriority::Highest:
      nice = -10;
      break;
    case ThreadPriority::TimeCritical:
      nice = -20;
      break;
  }
  const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
  (void)::setpriority(PRIO_PROCESS, tid, nice);
}

}  // namespace vindrel::platform
