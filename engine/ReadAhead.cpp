// The walk's helper thread, asleep between folders.
#include "engine/ReadAhead.h"

#include <cstdlib>
#include <cstring>

namespace vindrel {

namespace {

// A folder of fewer entries is over before the helper would have begun.
constexpr std::size_t kFewest = 6;

}  // namespace

bool TReadAhead::Worthwhile(const platform::FileSystem& Files) {
  if (!Files.SupportsLookupAhead()) return false;
  if (const char* setting = std::getenv("VINDREL_READAHEAD");
      setting != nullptr && std::strcmp(setting, "0") == 0)
    return false;
  return std::thread::hardware_concurrency() > 1;
}

TReadAhead::TReadAhead(platform::FileSystem& Files, const TSearchCriteria& Criteria,
                       std::uint32_t LookupBits, const std::atomic<bool>& Stop)
    : fFiles(Files), fLookupBits(LookupBits), fStop(Stop) {
  fCriteria.Assign(Criteria);
  fThread = std::thread([this] { Run(); });
}

TReadAhead::~TReadAhead() {
  End();
  fPhase.store(kQuit, std::memory_order_release);
  fPhase.notify_one();
  fThread.join();
}

void TReadAhead::Begin(platform::FolderListing& Listing, std::u16string_view Path,
                       const std::vector<platform::EnumerationMask>& Masks) {
  End();
  fHanded = false;
  const std::size_t count = Listing.Count();
  if (count < kFewest || !fFiles.CanLookUpAhead(Listing)) return;
  if (count > fCapacity) {
    fStates = std::make_unique<std::atomic<std::uint8_t>[]>(count);
    fErrors = std::make_unique<int[]>(count);
    fCapacity = count;
  }
  for (std::size_t i = 0; i < count; ++i) {
    fStates[i].store(kOpen, std::memory_order_relaxed);
    fErrors[i] = 0;
  }
  fListing = &Listing;
  fPath.assign(Path);
  fMasks = &Masks;
  fHanded = true;
  fStopFolder.store(false, std::memory_order_relaxed);
  fPhase.store(kPosted, std::memory_order_release);
  fPhase.notify_one();
}

void TReadAhead::End() {
  int phase = kPosted;
  // Not taken yet: withdrawn. Taken: the helper stops after the entry in hand.
  if (fPhase.compare_exchange_strong(phase, kIdle, std::memory_order_acq_rel)) return;
  if (phase != kWorking) return;
  fStopFolder.store(true, std::memory_order_relaxed);
  while (phase == kWorking) {
    fPhase.wait(kWorking, std::memory_order_acquire);
    phase = fPhase.load(std::memory_order_acquire);
  }
}

TReadAhead::TVerdict TReadAhead::Claim(std::size_t Index) {
  std::atomic<std::uint8_t>& state = fStates[Index];
  for (;;) {
    std::uint8_t seen = kOpen;
    if (state.compare_exchange_strong(seen, kTaken, std::memory_order_acq_rel)) return kOpen;
    while (seen == kTaken) {
      state.wait(kTaken, std::memory_order_acquire);
      seen = state.load(std::memory_order_acquire);
    }
    if (seen != kOpen) return static_cast<TVerdict>(seen);
    // Open again: the helper gave the entry back, for the walk to judge.
  }
}

void TReadAhead::Run() {
  for (;;) {
    int phase = fPhase.load(std::memory_order_acquire);
    while (phase == kIdle) {
      fPhase.wait(kIdle, std::memory_order_acquire);
      phase = fPhase.load(std::memory_order_acquire);
    }
    if (phase == kQuit) return;
    if (!fPhase.compare_exchange_strong(phase, kWorking, std::memory_order_acq_rel))
      continue;  // withdrawn meanwhile
    JudgeFolder();
    fPhase.store(kIdle, std::memory_order_release);
    fPhase.notify_one();  // the walk, if it waits in End
  }
}

void TReadAhead::JudgeFolder() {
  for (std::size_t i = fListing->Count(); i-- > 0;) {
    if (fStopFolder.load(std::memory_order_relaxed) || fStop.load(std::memory_order_relaxed))
      return;
    Judge(i);
  }
}

void TReadAhead::Judge(std::size_t Index) {
  // The entries the walk will judge: those a mask names, but "." and "..".
  platform::FolderListing& listing = *fListing;
  if (listing.IsDotOrDotDot(Index)) return;
  const std::u16string_view name = listing.Name(Index);
  bool named = false;
  for (const platform::EnumerationMask& mask : *fMasks)
    if ((named = mask.Matches(name))) break;
  if (!named) return;
  std::atomic<std::uint8_t>& state = fStates[Index];
  std::uint8_t open = kOpen;
  if (!state.compare_exchange_strong(open, kTaken, std::memory_order_acq_rel)) return;
  std::uint8_t verdict = kOpen;
  try {
    platform::FindData entry;
    int error = 0;
    const bool found = platform::ReadEntry(fFiles, listing, Index, fLookupBits, entry);
    if (!found) error = listing.LookupError(Index);
    const bool accepted = found && fCriteria.Matches(fPath, entry, fFiles, &fStop, &error);
    fErrors[Index] = error;
    verdict = accepted ? kYes : kNo;
  } catch (...) {
    // Left to the walk, which judges the entry again and reports what goes wrong there.
  }
  state.store(verdict, std::memory_order_release);
  state.notify_one();  // the walk, if it waits for this entry
}

}  // namespace vindrel
