// The walk's helper: a second thread that looks up and judges the entries of the folder the
// walk holds, from the last back, while the walk reports them from the first and takes what
// the helper has judged already. Each entry is judged once, by whichever comes first, so
// nothing the walk reports changes, nor its order. In its idle time it opens and lists the
// folders the walk will enter next, in the walk's own order, so that the walk finds them read;
// where every entry is looked up, it looks up their named entries as well (the walk then hands
// it nothing to judge in such a folder).
//
// Who owns what, and when (every wait blocks, on an atomic or a condition variable; nothing spins):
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
//
// Folders read ahead (all under fMutex but the reading itself):
//
//   frames    the helper's guess of the walk's path: per folder, its own handle (a duplicate),
//             the names of the subfolders the walk may enter and how many are read. Frames
//             are changed by both (the helper descends and climbs; the walk, through Follow
//             and Prune, sets them right where it went elsewhere), handles are closed by
//             the helper only (those of frames the walk removed wait in fClosing).
//
//   item      kReading ──helper has read──> kReady / kFailed ──Take (walk)──> taken or dropped
//             queued in the walk's order: (parent serial, name). The helper alone writes an
//             item's listing while kReading, outside the lock; an item the walk drops then is
//             marked abandoned and recycled by the helper.
//
//   Take      the walk, entering subfolder N of the folder it knows as serial P, drops the items
//             before (P, N) (folders it skipped), and swaps its listing with the item's. While
//             (P, N) is kReading, or is the helper's next folder, it waits (fWaiting) until a
//             few folders are read or the helper can read no more. A failed read, or none, is
//             read by the walk itself, which then Follows from that folder.
//
//   listing   helper (kReading) ──> queue (kReady: nobody touches it) ──Take: swapped into
//             the walk's level──> walk, once AdoptSubfolder (the platform) has found that the
//             name still leads to that very folder (else it is reset and read again) ──Leave──>
//             reset. Dropped (skipped, Follow, Prune): Recycle resets it, closing its handle.
//
//   handles   frames + items hold at most ReadAheadHandles() handles (a frame lets its handle
//             go once all its subfolders are read); the helper waits when the queue is full
//             and is woken when the walk has taken half of it.
//
//   sleep     the helper on fSleep until fWake is bumped (by Begin, Follow, Prune, a Take that
//             makes room and the destructor); the walk on fReady (notified by the helper once
//             it has read).
//             The helper judges the folder in hand first, and reads ahead only when no folder
//             is posted, one folder at a time; it reads nothing ahead once Stop is set.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/MaskSet.h"
#include "engine/SearchCriteria.h"
#include "platform/FileSystem.h"

namespace vindrel {

class TReadAhead {
 public:
  // Whether a helper is worth its thread: the file system's look-ups cost a system call
  // each, the machine has a second processor, and VINDREL_READAHEAD is not "0".
  static bool Worthwhile(platform::FileSystem& Files);

  // Judges by its own copy of `Criteria` (a criteria object serves one thread), looking up
  // what `LookupBits` asks for, and gives up a content scan once `Stop` is set.
  // With `Folders`, it also reads folders ahead where the file system can. `Files` hands
  // out read-ahead hooks (see Worthwhile).
  TReadAhead(platform::FileSystem& Files, const TSearchCriteria& Criteria, std::uint32_t LookupBits,
             const std::atomic<bool>& Stop, bool Folders = false);
  ~TReadAhead();
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  // Hands the helper the folder just read, with its path (copied) and the masks whose
  // entries the walk will judge, which must stay until End. Too small a folder, or one the
  // file system cannot look up from another thread, is not handed over (Handed() is false).
  void Begin(platform::FolderListing& Listing, std::u16string_view Path, const TMaskSet& Masks);
  // Takes the folder back: on return the helper no longer touches it, and Handed() is false.
  void End();

  // Whether folders are read ahead: the file system can, and the walk asked with ReadAhead.
  bool ReadsAhead() const { return fAheadHandles > 0; }
  // Starts reading ahead for a target: the walk's subfolders stop at `StopBits` (attribute
  // bits of a subfolder the walk does not enter), below `MaxLevel` (0: no limit) and only
  // when `Recursive`.
  // `Masks`, when given, name the entries the walk reports (it keeps them until the target's
  // end): where every entry is looked up, those of a folder read ahead are looked up with it.
  void ReadAhead(std::uint32_t StopBits, std::uint16_t MaxLevel, bool Recursive,
                 const TMaskSet* Masks = nullptr);
  // The walk entered `Listing`, read by itself, at `Level`, as subfolder `Name` of `Parent`,
  // the folder it knows as `ParentSerial` (nullptr and 0 for a folder read by its full path):
  // the helper's guesses go from there. The folder's serial, for its subfolders' Take.
  std::uint64_t Follow(const platform::FolderListing& Listing,
                       const platform::FolderListing* Parent, std::uint64_t ParentSerial,
                       std::u16string_view Name, std::uint16_t Level);
  // The listing of subfolder `Name` of folder `ParentSerial`, when read ahead: swapped with
  // `Listing` (whose folder the walk has let go), with its serial. False when it was not.
  bool Take(std::uint64_t ParentSerial, std::u16string_view Name,
            std::unique_ptr<platform::FolderListing>& Listing, std::uint64_t& Serial);
  // The walk walks no subfolder of folder `Serial`: nothing below it is read ahead.
  void Prune(std::uint64_t Serial);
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
  void Wake();
  void Run();
  // Reads the next folder ahead; false when there is none to read now.
  bool ReadNextAhead();

  // A folder whose subfolders the helper reads ahead.
  struct Frame {
    std::uint64_t serial = 0;
    std::uint16_t level = 0;
    int handle = -1;
    std::string rawNames;         // each followed by a NUL
    std::u16string names;         // the same names, as the walk sees them
    std::vector<std::size_t> at;  // per name: offset in rawNames, then in names
    std::size_t next = 0;         // names read ahead so far
    std::size_t Count() const { return at.size() / 2; }
    std::u16string_view Name(std::size_t i) const;
  };
  // What the walk's target lets it enter (see ReadAhead).
  struct Limits {
    std::uint32_t stopBits = 0;
    std::uint16_t maxLevel = 0;
    bool recursive = false;
    const TMaskSet* masks = nullptr;
  };
  // Looks up the entries of a folder read ahead that `Masks` name.
  void DescribeAhead(platform::FolderListing& Listing, const TMaskSet& Masks);
  // Fills `Into` with the subfolders of `Listing` the walk may enter (a guess that errs
  // towards too many). False when the folder is not to be gone below.
  bool Subfolders(const platform::FolderListing& Listing, std::uint16_t Level, const Limits& Within,
                  Frame& Into) const;
  Frame& PushFrame();
  // Removes frames down to (and with `Inclusive`, including) the one of `Serial`; all of
  // them when it is not there. Whether it was.
  bool PopFramesTo(std::uint64_t Serial, bool Inclusive);
  void PopFrame();
  // Closes (through fClosing) the handle of a frame that needs it no more.
  void LetGo(Frame& Done);

  struct Item {
    enum TState : std::uint8_t { kReading, kReady, kFailed };
    std::unique_ptr<platform::FolderListing> listing = std::make_unique<platform::FolderListing>();
    std::uint64_t serial = 0, parentSerial = 0;
    std::u16string name;
    TState state = kReading;
    bool abandoned = false;
  };
  // Whether the next folder the helper will read is subfolder `Name` of `ParentSerial`.
  bool NextIs(std::uint64_t ParentSerial, std::u16string_view Name) const;
  // How many items at the front of the queue are read.
  std::size_t ReadyInFront() const;
  Item* NewItem();
  void Recycle(Item* Done);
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
  // Bumped on every change the helper may be waiting for.
  std::mutex fSleepMutex;
  std::condition_variable fSleep;
  std::uint32_t fWake = 0;  // under fSleepMutex

  // Folders read ahead.
  std::size_t fAheadHandles = 0;
  std::mutex fMutex;
  std::condition_variable fReady;  // the walk waits here for an item kReading
  std::vector<Frame> fFrames;      // reused: fDepth of them in use
  std::size_t fDepth = 0;
  std::size_t fFrameHandles = 0;  // frames that hold a handle
  std::deque<Item*> fQueue;
  std::vector<std::unique_ptr<Item>> fItems;  // every item, queued or free
  std::vector<Item*> fFree;
  std::vector<int> fClosing;     // handles of frames the walk removed
  std::vector<int> fClosingNow;  // the helper's, closed outside the lock
  std::vector<char> fBuffer;     // the helper's listing buffer
  std::string fAheadName;        // the helper's copy of the name it reads
  Frame fChild;                  // the helper's, filled outside the lock
  Frame fScratch;                // Follow's, filled outside the lock
  std::uint64_t fSerial = 0;
  Limits fLimits;
  bool fStalled = false;  // no handle to go deeper: the helper waits for the walk
  bool fHungry = true;    // the helper waits for room in the queue
  bool fWaiting = false;  // the walk waits for an item to be read
  std::thread fThread;
};

}  // namespace vindrel
