// What the hidden message window does alike on every system: the plain loop and the waker.
#include "platform/MessageWindow.h"

namespace vindrel::platform {

void MessageWindow::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (ProcessPending() == 0) Wait(std::chrono::milliseconds(50));
  }
}

void MessageWindow::SetWaker(std::function<void()> waker) {
  std::lock_guard lock(mutex_);
  waker_ = std::move(waker);
}

}  // namespace vindrel::platform
