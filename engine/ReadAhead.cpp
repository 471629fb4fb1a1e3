// The walk's helper thread: judges the entries of the folder in hand, reads the next folders
// ahead in its idle time, and sleeps when there is neither.
#include "engine/ReadAhead.h"

#include <cstdlib>
#include <cstring>

namespace vindrel {

bool TReadAhead::Worthwhile(platform::FileSystem& Files) {
  const platform::ReadAheadHooks* hooks = Files.ReadAhead();
  if (hooks == nullptr || !hooks->SupportsLookupAhead()) return false;
  if (const char* setting = std::getenv("VINDREL_READAHEAD");
      setting != nullptr && std::strcmp(setting, "0") == 0)
    return false;
  return std::thread::hardware_concurrency() > 1;
}

TReadAhead::TReadAhead(platform::FileSystem& Files, const TSearchCriteria& Criteria,
                       std::uint32_t LookupBits, const std::atomic<bool>& Stop, bool Folders)
    : fClaims(Files, Criteria, LookupBits, Stop),
      fPrefetch(Files, LookupBits, Stop, fSleep, Folders),
      fThread([this] { Run(); }) {}

TReadAhead::~TReadAhead() {
  End();
  fQuit.store(true, std::memory_order_release);
  fSleep.Wake();
  fThread.join();
  // What the helper held is let go by the protocols' destructors.
}

void TReadAhead::Run() {
  for (;;) {
    // Read before looking for work: a change made after this wakes the sleep below.
    const std::uint32_t seen = fSleep.Seen();
    if (fQuit.load(std::memory_order_acquire)) return;
    // The walk's folder first.
    if (fClaims.JudgePosted()) continue;
    if (fPrefetch.ReadsAhead() && fPrefetch.ReadNext()) continue;
    fSleep.SleepPast(seen);
  }
}

}  // namespace vindrel
