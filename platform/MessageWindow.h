// A hidden message window: messages posted from any thread are delivered, in posting
// order, on the thread that created the window, by the loop that thread runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace vindrel::platform {

struct Message {
  std::uint32_t msg = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::intptr_t result = 0;
};

// First number free for a program's own messages.
inline constexpr std::uint32_t WM_USER = 0x400;

class MessageWindow {
 public:
  using Procedure = std::function<void(Message&)>;

  // The window belongs to the calling thread; `procedure` handles its messages there.
  explicit MessageWindow(Procedure procedure);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // Queues a message; safe from any thread. `msg` is a program's own number, WM_USER or
  // above: on Windows the numbers below belong to the system.
  void Post(std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

  // Delivers every queued message on the owning thread; returns how many were delivered.
  int ProcessPending();
  // Waits until a message is queued or `timeout` passes; true when one is queued.
  bool Wait(std::chrono::milliseconds timeout);
  // Waits for messages and delivers them until `done` holds.
  void RunUntil(const std::function<bool()>& done);

  // A GUI event loop installs a waker: called after every post, from the posting thread,
  // so that the loop can schedule ProcessPending on the owning thread.
  void SetWaker(std::function<void()> waker);

 private:
  Procedure procedure_;
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<Message> queue_;
  std::function<void()> waker_;
  void* window_ = nullptr;  // Windows: the message-only window (an HWND) whose queue is used
};

}  // namespace vindrel::platform
