// The look-up helper: one thread per search, which waits a moment for the next folder
// before it sleeps, since folders follow one another quickly during a walk.
#include "platform/LookupAhead.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace vindrel::platform {

namespace {

// A short wait inside a spin: the processor's pause where there is one, which leaves the
// core to its sibling without a system call.
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// How long the helper watches for the next folder before it sleeps.
constexpr auto kWatch = std::chrono::microseconds(200);
// A folder of fewer entries is over before the helper would have begun.
constexpr std::size_t kFewest = 6;

}  // namespace

bool LookupAhead::Worthwhile(const FileSystem& fs) {
  if (!fs.SupportsLookupAhead()) return false;
  if (const char* setting = std::getenv("VINDREL_READAHEAD");
      setting != nullptr && std::strcmp(setting, "0") == 0)
    return false;
  return std::thread::hardware_concurrency() > 1;
}

LookupAhead::LookupAhead(FileSystem& fs, std::function<void(FolderListing&, std::size_t)> work)
    : fs_(fs), work_(std::move(work)), thread_([this] { Run(); }) {}

LookupAhead::~LookupAhead() {
  End();
  {
    std::lock_guard lock(mutex_);
    quit_.store(true);
  }
  wake_.notify_one();
  thread_.join();
}

void LookupAhead::Begin(FolderListing& listing) {
  End();
  if (listing.Count() < kFewest || !fs_.CanLookUpAhead(listing)) return;
  listing_ = &listing;
  stopJob_.store(false, std::memory_order_relaxed);
  phase_.store(kPosted);  // sequentially consistent with the helper's sleeping_ (no lost wake)
  if (sleeping_.load()) {
    std::lock_guard lock(mutex_);
    wake_.notify_one();
  }
}

void LookupAhead::End() {
  int posted = kPosted;
  // Not taken yet: withdrawn. Taken: the helper stops after the look-up in hand.
  if (phase_.compare_exchange_strong(posted, kIdle)) return;
  if (phase_.load(std::memory_order_acquire) == kIdle) return;
  stopJob_.store(true, std::memory_order_relaxed);
  while (phase_.load(std::memory_order_acquire) != kIdle) std::this_thread::yield();
}

void LookupAhead::Run() {
  for (;;) {
    // Watch for a folder a little while, then sleep until one comes.
    const auto until = std::chrono::steady_clock::now() + kWatch;
    int seen = phase_.load(std::memory_order_acquire);
    for (unsigned spins = 0; seen != kPosted && !quit_.load(std::memory_order_relaxed); ++spins) {
      if ((spins & 63) == 0 && std::chrono::steady_clock::now() > until) break;
      Pause();
      seen = phase_.load(std::memory_order_acquire);
    }
    if (seen != kPosted) {
      std::unique_lock lock(mutex_);
      sleeping_.store(true);
      wake_.wait(lock, [this] { return quit_.load() || phase_.load() == kPosted; });
      sleeping_.store(false);
    }
    if (quit_.load()) return;
    int posted = kPosted;
    if (!phase_.compare_exchange_strong(posted, kWorking)) continue;  // withdrawn meanwhile
    LookUp(*listing_);
    phase_.store(kIdle, std::memory_order_release);
  }
}

void LookupAhead::LookUp(FolderListing& listing) {
  for (std::size_t i = listing.Count(); i-- > 0;) {
    if (stopJob_.load(std::memory_order_relaxed)) return;
    try {
      work_(listing, i);
    } catch (...) {
      return;  // the walk does the rest itself, where a failure has somewhere to go
    }
  }
}

}  // namespace vindrel::platform
