// The folders read ahead: in its idle time the walk's helper opens and lists the folders the
// walk will enter next, in the walk's own order, so that the walk finds them read; where every
// entry is looked up, it looks up their named entries as well (the walk then hands it nothing
// to judge in such a folder).
//
// Who owns what, and when (all under fMutex but the reading itself; every wait blocks):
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
//   limits    the walk's target's (SetTargetLimits), written under the lock and read there by
//             the helper; the walk reads its own without it. The target's masks belong to the
//             walk: the helper uses them, outside the lock, only between taking them with a
//             folder to read (fMasksInUse) and having found that folder's named entries, and
//             EndTarget waits for that to be over before the walk makes the next target's.
//
//   handles   frames + items hold at most ReadAheadHandles() handles (a frame lets its handle
//             go once all its subfolders are read); the helper waits when the queue is full
//             and is woken when the walk has taken half of it.
//
//   sleep     the helper sleeps in THelperSleep, woken by Follow, Prune and a Take that makes
//             room; the walk on fReady (notified by the helper once it has read).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HelperSleep.h"
#include "engine/MaskSet.h"
#include "platform/FileSystem.h"

namespace vindrel {

class TFolderPrefetch {
 public:
  // Reads ahead where `Folders` asks for it and the file system can, looking the entries of a
  // folder read ahead up where `LookupBits` asks for every attribute; reads nothing once `Stop`
  // is set. Wakes the helper through `Sleep`.
  TFolderPrefetch(platform::FileSystem& Files, std::uint32_t LookupBits,
                  const std::atomic<bool>& Stop, THelperSleep& Sleep, bool Folders);
  // Closes every handle still held: the helper thread has ended by then.
  ~TFolderPrefetch();
  TFolderPrefetch(const TFolderPrefetch&) = delete;
  TFolderPrefetch& operator=(const TFolderPrefetch&) = delete;

  // The walk's side.
  // Whether folders are read ahead: the file system can, and the walk asked for it.
  bool ReadsAhead() const { return fAheadHandles > 0; }
  // Sets what a target lets the walk enter: its subfolders stop at `StopBits` (attribute bits
  // of a subfolder the walk does not enter), below `MaxLevel` (0: no limit) and only when
  // `Recursive`. `Masks`, when given, name the entries the walk reports (kept until
  // EndTarget): where every entry is looked up, those of a folder read ahead are looked up
  // with it.
  void SetTargetLimits(std::uint32_t StopBits, std::uint16_t MaxLevel, bool Recursive,
                       const TMaskSet* Masks = nullptr);
  // The walk is done with its target's masks: on return the helper no longer touches them.
  void EndTarget();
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

  // The helper's side: reads the next folder ahead; false when there is none to read now.
  bool ReadNext();

 private:
  // A folder whose subfolders the helper reads ahead.
  struct Frame {
    // Where a name begins: in rawNames, and in names.
    struct NameAt {
      std::size_t raw = 0;
      std::size_t name = 0;
    };
    std::uint64_t serial = 0;
    std::uint16_t level = 0;
    int handle = -1;
    std::string rawNames;    // each followed by a NUL
    std::u16string names;    // the same names, as the walk sees them
    std::vector<NameAt> at;  // per name
    std::size_t next = 0;    // names read ahead so far
    std::size_t Count() const { return at.size(); }
    std::u16string_view Name(std::size_t i) const;
    const char* RawName(std::size_t i) const { return rawNames.c_str() + at[i].raw; }
  };
  // What the walk's target lets it enter (see SetTargetLimits).
  struct Limits {
    std::uint32_t stopBits = 0;
    std::uint16_t maxLevel = 0;
    bool recursive = false;
    const TMaskSet* masks = nullptr;
  };
  // Puts in fNamed the entries of a folder read ahead that `Masks` name.
  void FindNamed(const platform::FolderListing& Listing, const TMaskSet& Masks);
  // Looks up the entries in fNamed.
  void DescribeNamed(platform::FolderListing& Listing);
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

  platform::FileSystem& fFiles;
  platform::ReadAheadHooks& fHooks;  // those of fFiles
  const std::uint32_t fLookupBits;
  const std::atomic<bool>& fStop;
  THelperSleep& fSleep;

  std::size_t fAheadHandles = 0;
  std::mutex fMutex;
  std::condition_variable fReady;      // the walk waits here for an item kReading
  std::condition_variable fMasksFree;  // the walk waits here in EndTarget
  std::vector<Frame> fFrames;          // reused: fDepth of them in use
  std::size_t fDepth = 0;
  std::size_t fFrameHandles = 0;  // frames that hold a handle
  std::deque<Item*> fQueue;
  std::vector<std::unique_ptr<Item>> fItems;  // every item, queued or free
  std::vector<Item*> fFree;
  std::vector<int> fClosing;        // handles of frames the walk removed
  std::vector<int> fClosingNow;     // the helper's, closed outside the lock
  std::vector<char> fBuffer;        // the helper's listing buffer
  std::string fAheadName;           // the helper's copy of the name it reads
  std::vector<std::size_t> fNamed;  // the helper's: the entries of a folder to look up
  std::u16string fFolded;           // the helper's scratch for the mask set
  Frame fChild;                     // the helper's, filled outside the lock
  Frame fScratch;                   // Follow's, filled outside the lock
  std::uint64_t fSerial = 0;
  Limits fLimits;
  bool fMasksInUse = false;  // the helper holds fLimits.masks, outside the lock
  bool fStalled = false;     // no handle to go deeper: the helper waits for the walk
  bool fHungry = true;       // the helper waits for room in the queue
  bool fWaiting = false;     // the walk waits for an item to be read
};

}  // namespace vindrel
