// The entry claims: the walk's folder judged from both ends, each entry once.
#include "engine/EntryClaims.h"

#include "engine/EntryJudgement.h"

namespace vindrel {

namespace {

// A folder of fewer entries is over before the helper would have begun.
constexpr std::size_t kFewest = 6;

}  // namespace

TEntryClaims::TEntryClaims(platform::FileSystem& Files, const TSearchCriteria& Criteria,
                           std::uint32_t LookupBits, const std::atomic<bool>& Stop)
    : fFiles(Files), fHooks(*Files.ReadAhead()), fLookupBits(LookupBits), fStop(Stop) {
  fCriteria.Assign(Criteria);
}

bool TEntryClaims::Begin(platform::FolderListing& Listing, std::u16string_view Path,
                         const TMaskSet& Masks) {
  End();
  const std::size_t count = Listing.Count();
  if (count < kFewest || !fHooks.CanLookUpAhead(Listing)) return false;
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
  return true;
}

void TEntryClaims::End() {
  fHanded = false;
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

TEntryClaims::TVerdict TEntryClaims::Claim(std::size_t Index) {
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

bool TEntryClaims::JudgePosted() {
  int phase = fPhase.load(std::memory_order_acquire);
  if (phase != kPosted) return false;
  // A folder withdrawn meanwhile fails the exchange: the helper then looks again.
  if (!fPhase.compare_exchange_strong(phase, kWorking, std::memory_order_acq_rel)) return true;
  JudgeFolder();
  fPhase.store(kIdle, std::memory_order_release);
  fPhase.notify_one();  // the walk, if it waits in End
  return true;
}

void TEntryClaims::JudgeFolder() {
  for (std::size_t i = fListing->Count(); i-- > 0;) {
    if (fStopFolder.load(std::memory_order_relaxed) || fStop.load(std::memory_order_relaxed))
      return;
    Judge(i);
  }
}

void TEntryClaims::Judge(std::size_t Index) {
  // The entries the walk will judge: those a mask names, but "." and "..".
  platform::FolderListing& listing = *fListing;
  if (listing.IsDotOrDotDot(Index)) return;
  const std::u16string_view name = listing.Name(Index);
  if (!fMasks->AnyMatches(name, fFolded)) return;
  std::atomic<std::uint8_t>& state = fStates[Index];
  std::uint8_t open = kOpen;
  if (!state.compare_exchange_strong(open, kTaken, std::memory_order_acq_rel)) return;
  std::uint8_t verdict = kOpen;
  try {
    platform::FindData entry;
    int error = 0;
    const bool accepted = JudgeEntry(
        listing, Index,
        [&] { return platform::ReadEntry(fFiles, listing, Index, fLookupBits, entry); },
        [&](int& Error) { return fCriteria.Matches(fPath, entry, fFiles, &fStop, &Error); }, error);
    fErrors[Index] = error;
    verdict = accepted ? kYes : kNo;
  } catch (...) {
    // Left to the walk, which judges the entry again and reports what goes wrong there.
  }
  state.store(verdict, std::memory_order_release);
  state.notify_one();  // the walk, if it waits for this entry
}

}  // namespace vindrel
