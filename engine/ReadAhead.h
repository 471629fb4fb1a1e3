// The walk's helper: a second thread that looks up and judges the entries of the folder the
// walk holds, from the last back, while the walk reports them from the first and takes what
// the helper has judged already. Each entry is judged once, by whichever comes first, so
// nothing the walk reports changes, nor its order.
//
// Who owns what, and when (every wait blocks on an atomic, a futex on Linux; nothing spins):
//
//   phase     kIdle ──Begin (walk)──> kPosted ──helper takes it──> kWorking ──done──> kIdle
//               ^                        │                            │
//               └──End (walk): withdrawn ┘        End: stop flag, waits for kIdle
//
//   the folder (listing, path, masks) belongs to the helper from kPosted until kIdle; the
//   walk changes none of it meanwhile and takes it back with End before the subfolder pass.
//
//   entry     kOpen ──CAS by helper──> kTaken ──> kYes / kNo   (back to kOpen on a failure,
//               │                                                 left for the walk to meet)
//               └───CAS by walk (Claim)──> kTaken ──Settle──> kYes / kNo
//
//   an entry's metadata in the listing is written only by whoever holds it kTaken, and read
//   by the walk once its Claim has seen kYes or kNo (acquire) or taken it itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/SearchCriteria.h"
#include "platform/FileSystem.h"

namespace vindrel {

class TReadAhead {
 public:
  // Whether a helper is worth its thread: the file system's look-ups cost a system call
  // each, the machine has a second processor, and VINDREL_READAHEAD is not "0".
  static bool Worthwhile(const platform::FileSystem& Files);

  // Judges by its own copy of `Criteria` (a criteria object serves one thread), looking up
  // what `LookupBits` asks for, and gives up a content scan once `Stop` is set.
  TReadAhead(platform::FileSystem& Files, const TSearchCriteria& Criteria, std::uint32_t LookupBits,
             const std::atomic<bool>& Stop);
  ~TReadAhead();
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  // Hands the helper the folder just read, with its path (copied) and the masks whose
  // entries the walk will judge, which must stay until End. Too small a folder, or one the
  // file system cannot look up from another thread, is not handed over (Handed() is false).
  void Begin(platform::FolderListing& Listing, std::u16string_view Path,
             const std::vector<platform::EnumerationMask>& Masks);
  // Takes the folder back: on return the helper no longer touches it.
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

 private:
  enum TPhase : int { kIdle, kPosted, kWorking, kQuit };
  void Run();
  void JudgeFolder();
  void Judge(std::size_t Index);

  platform::FileSystem& fFiles;
  TSearchCriteria fCriteria;
  const std::uint32_t fLookupBits;
  const std::atomic<bool>& fStop;

  // The folder handed over.
  platform::FolderListing* fListing = nullptr;
  std::u16string fPath;
  const std::vector<platform::EnumerationMask>* fMasks = nullptr;
  bool fHanded = false;
  std::unique_ptr<std::atomic<std::uint8_t>[]> fStates;
  std::unique_ptr<int[]> fErrors;  // written by whoever holds the entry kTaken
  std::size_t fCapacity = 0;

  std::atomic<int> fPhase{kIdle};
  std::atomic<bool> fStopFolder{false};
  std::thread fThread;
};

}  // namespace vindrel
