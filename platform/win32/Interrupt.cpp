// Ctrl-C through SetConsoleCtrlHandler. The system calls the handler on a thread of its own,
// which is ordinary code, so the handler itself is the watcher.
#include "platform/Interrupt.h"

#include <cstdlib>
#include <mutex>

#include "platform/win32/Wide.h"

namespace vindrel::platform {

namespace {

// The handler has no context argument: the one watcher of the process is found here.
std::mutex watcherMutex;
InterruptWatcher* activeWatcher = nullptr;
void (*deliver)(InterruptWatcher&) = nullptr;  // reaches the watcher's private side

BOOL WINAPI ConsoleHandler(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  std::lock_guard lock(watcherMutex);
  if (activeWatcher == nullptr) return FALSE;
  deliver(*activeWatcher);
  return TRUE;
}

}  // namespace

InterruptWatcher::InterruptWatcher(std::function<void()> onInterrupt)
    : onInterrupt_(std::move(onInterrupt)) {
  std::lock_guard lock(watcherMutex);
  if (activeWatcher != nullptr) return;  // one watcher per process
  deliver = [](InterruptWatcher& watcher) { watcher.Watch(); };
  activeWatcher = this;
  if (!::SetConsoleCtrlHandler(ConsoleHandler, TRUE)) activeWatcher = nullptr;
}

InterruptWatcher::~InterruptWatcher() {
  std::lock_guard lock(watcherMutex);  // waits for a handler that is running
  if (activeWatcher != this) return;
  ::SetConsoleCtrlHandler(ConsoleHandler, FALSE);
  activeWatcher = nullptr;
}

bool InterruptWatcher::Interrupted() {
  return interrupted_.load();
}

// One Ctrl-C, on the system's handler thread.
void InterruptWatcher::Watch() {
  if (interrupted_.exchange(true)) {
    // A second Ctrl-C: the search did not stop (a long read of one file's content cannot be
    // interrupted), so leave now.
    std::_Exit(130);
  }
  if (onInterrupt_) onInterrupt_();
}

}  // namespace vindrel::platform
