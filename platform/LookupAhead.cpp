// The look-up helper: one thread per search, asleep between folders.
#include "platform/LookupAhead.h"

#include <cstdlib>
#include <cstring>

namespace vindrel::platform {

namespace {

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
  phase_.store(kQuit, std::memory_order_release);
  phase_.notify_one();
  thread_.join();
}

void LookupAhead::Begin(FolderListing& listing) {
  End();
  if (listing.Count() < kFewest || !fs_.CanLookUpAhead(listing)) return;
  listing_ = &listing;
  stopJob_.store(false, std::memory_order_relaxed);
  phase_.store(kPosted, std::memory_order_release);
  phase_.notify_one();
}

void LookupAhead::End() {
  int phase = kPosted;
  // Not taken yet: withdrawn. Taken: the helper stops after the entry in hand.
  if (phase_.compare_exchange_strong(phase, kIdle, std::memory_order_acq_rel)) return;
  if (phase != kWorking) return;
  stopJob_.store(true, std::memory_order_relaxed);
  while (phase == kWorking) {
    phase_.wait(kWorking, std::memory_order_acquire);
    phase = phase_.load(std::memory_order_acquire);
  }
}

void LookupAhead::Run() {
  for (;;) {
    int phase = phase_.load(std::memory_order_acquire);
    while (phase == kIdle) {
      phase_.wait(kIdle, std::memory_order_acquire);
      phase = phase_.load(std::memory_order_acquire);
    }
    if (phase == kQuit) return;
    if (!phase_.compare_exchange_strong(phase, kWorking, std::memory_order_acq_rel))
      continue;  // withdrawn meanwhile
    LookUp(*listing_);
    phase_.store(kIdle, std::memory_order_release);
    phase_.notify_one();  // the walk, if it waits in End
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
