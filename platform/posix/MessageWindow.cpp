// The hidden message window.
#include "platform/MessageWindow.h"

namespace vindrel::platform {

MessageWindow::MessageWindow(Procedure procedure) : procedure_(std::move(procedure)) {}

MessageWindow::~MessageWindow() = default;

void MessageWindow::Post(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  std::function<void()> waker;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Message{msg, wParam, lParam, 0});
    // The waker is copied under the lock but called after its release, so it may itself call Post
    // or ProcessPending without deadlock.
    waker = waker_;
  }
  posted_.notify_all();
  if (waker) waker();
}

int MessageWindow::ProcessPending() {
  int delivered = 0;
  for (;;) {
    Message message;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return delivered;
      message = queue_.front();
      queue_.pop_front();
    }
    // Runs with the mutex released, so the procedure may post; such messages are delivered in this
    // same call.
    procedure_(message);
    ++delivered;
  }
}

bool MessageWindow::Wait(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The predicate covers messages queued before the wait and spurious wake-ups.
  return posted_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
}

}  // namespace vindrel::platform
