// Ctrl-C during a search: SIGINT is taken by a watcher thread, never by a signal handler, so
// that the reaction may call ordinary code.
#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

namespace vindrel::cli {

class InterruptWatcher {
 public:
  // Blocks SIGINT in the calling thread (and so in every thread started from it afterwards)
  // and waits for it on a thread of its own, which calls `onInterrupt` each time. Must be
  // made before any other thread starts. A SIGINT that the parent set to be ignored stays
  // ignored, and then nothing is watched.
  explicit InterruptWatcher(std::function<void()> onInterrupt);
  // Stops the watcher. SIGINT stays blocked in the calling thread.
  ~InterruptWatcher();
  InterruptWatcher(const InterruptWatcher&) = delete;
  InterruptWatcher& operator=(const InterruptWatcher&) = delete;

  bool Interrupted() const { return interrupted_.load(); }

 private:
  void Watch();

  std::function<void()> onInterrupt_;
  std::atomic<bool> interrupted_{false};
  std::atomic<bool> stopping_{false};
  bool active_ = false;
  std::thread thread_;
};

}  // namespace vindrel::cli
