// Thread priorities as nice values of the calling thread.
#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vindrel::platform {

void SetCurrentThreadPriority(ThreadPriority priority) {
  // Nice values in the order of ThreadPriority.
  constexpr int kNice[] = {19, 10, 5, 0, -5, -10, -20};
  if (priority == ThreadPriority::Normal) return;  // keep what the process was started with
  const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
  (void)::setpriority(PRIO_PROCESS, tid, kNice[static_cast<int>(priority)]);
}

}  // namespace vindrel::platform
