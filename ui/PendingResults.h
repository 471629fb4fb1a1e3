// Hand-over of a threaded search's folders and matches from the worker to the window's
// thread: the worker adds under a lock, the window takes everything at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/DateTime.h"

namespace vindrel::ui {

// What the worker reported since the window last looked, in event order.
struct TResultBatch {
  struct Match {
    std::uint32_t locationOffset, locationLength;  // into `chars`
    std::uint32_t nameOffset, nameLength;
    std::uint32_t attributes;
    std::int64_t size;
    platform::TDateTime modified;
  };
  struct Unreadable {
    std::u16string folder;
    bool named;  // a location the user gave
    std::u16string reason;
  };
  int folders = 0;            // folders entered
  std::u16string lastFolder;  // the latest of them, for the status bar
  std::u16string chars;       // the texts of `matches`; a folder's text is stored once per run
  std::vector<Match> matches;
  std::vector<Unreadable> unreadable;  // folders that could not be read, rare
  int unreadableEntries = 0;           // entries passed over because they could not be read

  bool Empty() const {
    return folders == 0 && matches.empty() && unreadable.empty() && unreadableEntries == 0;
  }
  std::u16string_view Location(const Match& M) const {
    return std::u16string_view(chars).substr(M.locationOffset, M.locationLength);
  }
  std::u16string_view Name(const Match& M) const {
    return std::u16string_view(chars).substr(M.nameOffset, M.nameLength);
  }
  // Empties the batch, keeping its buffers for reuse.
  void Clear();
};

class TPendingResults {
 public:
  // Worker side. Each returns true when nothing was pending before, which is when the
  // caller has to ask the window's thread to come and take the batch.
  bool AddFolder(std::u16string_view Folder);
  bool AddMatch(std::u16string_view Location, std::u16string_view Name, std::uint32_t Attributes,
                std::int64_t Size, platform::TDateTime Modified);
  bool AddUnreadable(std::u16string_view Folder, bool Named, std::u16string_view Reason);
  bool AddUnreadableEntry();

  // Window side: swaps everything pending into `Out` (which should be empty) and leaves the
  // pending side empty, with `Out`'s old buffers.
  void Take(TResultBatch& Out);

 private:
  // A spin lock: the window holds it only to swap two batches, so the worker, which takes it
  // once per event, never waits long and never pays for a sleeping lock.
  class SpinLock {
   public:
    void lock() {
      for (int spins = 0; fFlag.test_and_set(std::memory_order_acquire);)
        while (fFlag.test(std::memory_order_relaxed))
          if (++spins % 64 == 0) std::this_thread::yield();  // the holder may be descheduled
    }
    void unlock() { fFlag.clear(std::memory_order_release); }

   private:
    std::atomic_flag fFlag = ATOMIC_FLAG_INIT;
  };
  SpinLock fMutex;
  TResultBatch fBatch;
  std::uint32_t fLastLocationOffset = 0, fLastLocationLength = 0;
};

}  // namespace vindrel::ui
