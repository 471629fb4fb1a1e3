// The walk's helper: a second thread that serves two protocols with the walk, each in a class
// of its own. First the entry claims (TEntryClaims): it judges the entries of the folder the
// walk holds, from the last back, while the walk reports them from the first. In its idle time
// the folders read ahead (TFolderPrefetch): it lists the folders the walk will enter next.
//
//   thread    owned here: started by the constructor, ended by the destructor (which takes
//             the walk's folder back first, then sets fQuit and wakes the helper). The
//             helper judges the folder posted first, reads one folder ahead when none is, and
//             sleeps in fSleep when it has neither; each protocol wakes it through fSleep.
//   state     each protocol's own, guarded as its header says; nothing here but the thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>

#include "engine/EntryClaims.h"
#include "engine/FolderPrefetch.h"
#include "engine/HelperSleep.h"
#include "engine/MaskSet.h"
#include "engine/SearchCriteria.h"
#include "platform/FileSystem.h"

namespace vindrel {

class TReadAhead {
 public:
  // Whether a helper is worth its thread: the file system's look-ups cost a system call
  // each, the machine has a second processor, and VINDREL_READAHEAD is not "0".
  static bool Worthwhile(platform::FileSystem& Files);

  // Judges by its own copy of `Criteria`, looking up what `LookupBits` asks for, and gives up
  // a content scan once `Stop` is set. With `Folders`, it also reads folders ahead where the
  // file system can.
  TReadAhead(platform::FileSystem& Files, const TSearchCriteria& Criteria, std::uint32_t LookupBits,
             const std::atomic<bool>& Stop, bool Folders = false);
  ~TReadAhead();
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  // The entry claims: see TEntryClaims.
  void Begin(platform::FolderListing& Listing, std::u16string_view Path, const TMaskSet& Masks) {
    if (fClaims.Begin(Listing, Path, Masks)) fSleep.Wake();
  }
  void End() { fClaims.End(); }
  bool Handed() const { return fClaims.Handed(); }
  using TVerdict = TEntryClaims::TVerdict;
  static constexpr TVerdict kOpen = TEntryClaims::kOpen;
  static constexpr TVerdict kYes = TEntryClaims::kYes;
  static constexpr TVerdict kNo = TEntryClaims::kNo;
  TVerdict Claim(std::size_t Index) { return fClaims.Claim(Index); }
  void Settle(std::size_t Index, bool Accepted, int ReadError) {
    fClaims.Settle(Index, Accepted, ReadError);
  }
  int ReadError(std::size_t Index) const { return fClaims.ReadError(Index); }

  // The folders read ahead: see TFolderPrefetch.
  bool ReadsAhead() const { return fPrefetch.ReadsAhead(); }
  void SetTargetLimits(std::uint32_t StopBits, std::uint16_t MaxLevel, bool Recursive,
                       const TMaskSet* Masks = nullptr) {
    fPrefetch.SetTargetLimits(StopBits, MaxLevel, Recursive, Masks);
  }
  void EndTarget() { fPrefetch.EndTarget(); }
  std::uint64_t Follow(const platform::FolderListing& Listing,
                       const platform::FolderListing* Parent, std::uint64_t ParentSerial,
                       std::u16string_view Name, std::uint16_t Level) {
    return fPrefetch.Follow(Listing, Parent, ParentSerial, Name, Level);
  }
  bool Take(std::uint64_t ParentSerial, std::u16string_view Name,
            std::unique_ptr<platform::FolderListing>& Listing, std::uint64_t& Serial) {
    return fPrefetch.Take(ParentSerial, Name, Listing, Serial);
  }
  void Prune(std::uint64_t Serial) { fPrefetch.Prune(Serial); }

 private:
  void Run();

  THelperSleep fSleep;  // before both protocols, which wake the helper through it
  TEntryClaims fClaims;
  TFolderPrefetch fPrefetch;
  std::atomic<bool> fQuit{false};
  std::thread fThread;
};

}  // namespace vindrel
