// Ctrl-C during a search, delivered to ordinary code on a watcher thread (never inside a
// signal handler).
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace vindrel::platform {

class InterruptWatcher {
 public:
  // Starts the watcher, which calls `onInterrupt` at the first Ctrl-C and ends the process
  // with status 130 at the second. Must be made before any other thread starts (on POSIX it
  // blocks SIGINT in the calling thread, and so in every thread started from it afterwards).
  // A Ctrl-C that the parent set to be ignored stays ignored, and nothing is watched.
  explicit InterruptWatcher(std::function<void()> onInterrupt);
  // Stops the watcher. On POSIX SIGINT stays blocked: unblocking it now would turn a late
  // Ctrl-C into a kill by signal instead of the orderly end already under way.
  ~InterruptWatcher();
  InterruptWatcher(const InterruptWatcher&) = delete;
  InterruptWatcher& operator=(const InterruptWatcher&) = delete;

  // True once a Ctrl-C has arrived: seen by the watcher, or still pending for it. The
  // watcher takes a SIGINT off the pending set only after it has recorded it, so a caller
  // never misses one that arrived before the call.
  bool Interrupted();
  // Only what the watcher has recorded; no system call.
  bool Recorded() const { return interrupted_.load(); }

 private:
  void Watch();

  std::function<void()> onInterrupt_;
  std::atomic<bool> interrupted_{false};
  int signalFd_ = -1;  // POSIX: the signalfd; -1 where nothing is watched
  int stopFd_ = -1;    // POSIX: wakes the watcher to end
  std::thread thread_;
};

}  // namespace vindrel::platform
