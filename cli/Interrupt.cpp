// The SIGINT watcher: sigwait on a dedicated thread, with the signal blocked everywhere else.
#include "cli/Interrupt.h"

#include <pthread.h>

namespace vindrel::cli {

namespace {

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

InterruptWatcher::InterruptWatcher(std::function<void()> onInterrupt)
    : onInterrupt_(std::move(onInterrupt)) {
  struct sigaction current {};
  if (::sigaction(SIGINT, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  const sigset_t set = InterruptSet();
  if (::pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
  active_ = true;
  thread_ = std::thread([this] { Watch(); });
}

InterruptWatcher::~InterruptWatcher() {
  if (!active_) return;
  stopping_.store(true);
  // Wakes the watcher; a real Ctrl-C that arrives now changes nothing any more.
  ::pthread_kill(thread_.native_handle(), SIGINT);
  thread_.join();
  // SIGINT stays blocked: unblocking it now would turn a late Ctrl-C into a kill by signal
  // instead of the orderly end that is already under way.
}

void InterruptWatcher::Watch() {
  const sigset_t set = InterruptSet();
  for (;;) {
    int signal = 0;
    if (::sigwait(&set, &signal) != 0) continue;
    if (stopping_.load()) return;
    interrupted_.store(true);
    if (onInterrupt_) onInterrupt_();
  }
}

}  // namespace vindrel::cli
