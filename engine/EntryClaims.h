// The entry claims: the helper looks up and judges the entries of the folder the walk holds,
// from the last back, while the walk reports them from the first and takes what the helper has
// judged already. Each entry is judged once, by whichever comes first, so nothing the walk
// reports changes, nor its order.
//
// Who owns what, and when (every wait blocks, on an atomic; nothing spins):
//
//   phase     kIdle ──Begin (walk)──> kPosted ──JudgePosted (helper)──> kWorking ──done──> kIdle
//               ^                        │                                 │
//               └──End (walk): withdrawn ┘           End: stop flag, waits for kIdle
//
//   the folder (listing, path, masks) belongs to the helper from kPosted until kIdle; the
//   walk changes none of it meanwhile and takes it back with End before the subfolder pass.
//   No lock: the phase's acquire and release hand the folder over and back.
//
//   entry     kOpen ──CAS by helper──> kTaken ──> kYes / kNo   (back to kOpen on a failure,
//               │                                                 left for the walk to meet)
//               └───CAS by walk (Claim)──> kTaken ──Settle──> kYes / kNo
//
//   an entry's metadata in the listing and its error number are written only by whoever holds
//   it kTaken, and read by the walk once its Claim has seen kYes or kNo (acquire) or taken it
//   itself. The criteria copy and the mask scratch are the helper's alone.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/MaskSet.h"
#include "engine/SearchCriteria.h"
#include "platform/FileSystem.h"

namespace vindrel {

class TEntryClaims {
 public:
  // Judges by its own copy of `Criteria` (a criteria object serves one thread), looking up
  // what `LookupBits` asks for, and gives up a content scan once `Stop` is set.
  TEntryClaims(platform::FileSystem& Files, const TSearchCriteria& Criteria,
               std::uint32_t LookupBits, const std::atomic<bool>& Stop);
  TEntryClaims(const TEntryClaims&) = delete;
  TEntryClaims& operator=(const TEntryClaims&) = delete;

  // The walk's side.
  // Posts the folder just read, with its path (copied) and the masks whose entries the walk
  // will judge, which must stay until End. Too small a folder, or one the file system cannot
  // look up from another thread, is not posted (Handed() is false). Whether it was: the
  // helper is then to be woken.
  bool Begin(platform::FolderListing& Listing, std::u16string_view Path, const TMaskSet& Masks);
  // Takes the folder back: on return the helper no longer touches it, and Handed() is false.
  void End();
  bool Handed() const { return fHanded; }

  enum TVerdict : std::uint8_t { kOpen, kTaken, kNo, kYes };
  // The walk's claim on entry `Index` of the folder handed over: blocks while the helper
  // works on it, then its verdict (kYes or kNo); kOpen when the walk is to judge the entry
  // itself, which it then holds until Settle.
  TVerdict Claim(std::size_t Index);
  // The walk's verdict on an entry it claimed, kept for a later mask that names it again,
  // with the error number of a look-up or content read that failed (0 when none did).
  void Settle(std::size_t Index, bool Accepted, int ReadError) {
    fErrors[Index] = ReadError;
    fStates[Index].store(Accepted ? kYes : kNo, std::memory_order_release);
  }
  // Why an entry judged kNo was turned down: the error number of a failed look-up or content
  // read, 0 when the criteria turned it down. Read once Claim has returned the verdict.
  int ReadError(std::size_t Index) const { return fErrors[Index]; }

  // The helper's side: judges the folder posted, if one is. Whether one was.
  bool JudgePosted();

 private:
  enum TPhase : int { kIdle, kPosted, kWorking };
  void JudgeFolder();
  void Judge(std::size_t Index);

  platform::FileSystem& fFiles;
  platform::ReadAheadHooks& fHooks;  // those of fFiles
  TSearchCriteria fCriteria;
  const std::uint32_t fLookupBits;
  const std::atomic<bool>& fStop;

  // The folder handed over.
  platform::FolderListing* fListing = nullptr;
  std::u16string fPath;
  const TMaskSet* fMasks = nullptr;
  std::u16string fFolded;  // the helper thread's scratch for the mask set
  bool fHanded = false;
  std::unique_ptr<std::atomic<std::uint8_t>[]> fStates;
  std::unique_ptr<int[]> fErrors;  // written by whoever holds the entry kTaken
  std::size_t fCapacity = 0;

  std::atomic<int> fPhase{kIdle};
  std::atomic<bool> fStopFolder{false};
};

}  // namespace vindrel
