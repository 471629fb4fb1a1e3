// Where the walk's helper thread sleeps when it has nothing to do, and how it is woken.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace vindrel {

// A count bumped on every change the helper may be waiting for: the helper reads it before it
// looks for work and sleeps only while it is unchanged, so no change made meanwhile is missed.
// A condition variable, not an atomic wait: the library's atomic wait yields the processor in a
// loop before it sleeps, a cost paid on every idle moment of the helper.
class THelperSleep {
 public:
  std::uint32_t Seen() {
    std::lock_guard lock(fMutex);
    return fWake;
  }
  void Wake() {
    {
      std::lock_guard lock(fMutex);
      ++fWake;
    }
    fSleep.notify_one();
  }
  // Sleeps until the count differs from `Seen`.
  void SleepPast(std::uint32_t Seen) {
    std::unique_lock lock(fMutex);
    fSleep.wait(lock, [&] { return fWake != Seen; });
  }

 private:
  std::mutex fMutex;
  std::condition_variable fSleep;
  std::uint32_t fWake = 0;
};

}  // namespace vindrel
