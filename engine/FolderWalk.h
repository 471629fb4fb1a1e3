// The walker: a target's folders depth first, one listing per level, then the folders that
// links lead to; what it finds goes to TWalkEvents in walk order.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/MaskSet.h"
#include "engine/ReadAhead.h"
#include "engine/SearchCriteria.h"
#include "engine/WalkEvents.h"
#include "platform/FileEnumeration.h"
#include "platform/FileSystem.h"

namespace vindrel {

// How a search walks, fixed as it begins.
struct TWalkSettings {
  std::uint32_t subfolderOffAttrs = 0;  // attributes that keep a folder from being entered
  std::uint32_t lookupBits = platform::kEveryAttribute;  // what a reported entry must have told
  bool followLinks = true;
  bool oneFileSystem = false;
  // Content is read only on the walking thread (whose caller hears Stop between its blocks),
  // never by the helper.
  bool contentOnWalkingThread = false;
};

class TFolderWalk {
 public:
  // `Criteria` is the running search's working copy; `Stop` ends the walk before its next
  // folder, entry or block of content; `Level` follows the level of the folder in hand.
  TFolderWalk(platform::FileSystem& Files, const TSearchCriteria& Criteria, TWalkEvents& Events,
              const TWalkSettings& Settings, const std::atomic<bool>& Stop,
              std::atomic<std::uint16_t>& Level);
  ~TFolderWalk();
  TFolderWalk(const TFolderWalk&) = delete;
  TFolderWalk& operator=(const TFolderWalk&) = delete;

  // Walks one target: its folder, as deep as it allows, then the folders links lead to,
  // shallowest link first, each unless entered already.
  void Walk(const TTargetPath& Target);

 private:
  struct WalkLevel;
  bool Stopped() const { return fStop.load(std::memory_order_acquire); }
  // Walks `Folder`, found at `Level` of the target, and everything below it; links to folders
  // met on the way are put in fLinks.
  void SearchFolder(const std::u16string& Folder, std::uint16_t Level);
  // Enters the folder whose path fPath holds, one level below the `Depth` levels entered:
  // reads it, announces it and reports its entries. It stays entered (Depth grows by one)
  // while its subfolders are to be walked. `Parent` lists the folder it was found in as `Name`.
  void EnterFolder(platform::FolderListing* Parent, std::u16string_view Name, std::size_t& Depth);
  // Reports the entries of the folder just entered that the target's masks name.
  // `JudgeAhead`: the helper judges entries from the back meanwhile.
  void ReportEntries(platform::FolderListing& Listing, bool JudgeAhead);
  // Reports the entry `Index` that `Enumeration` named, unless its details or content turn it
  // down; `Shared`: the helper may have judged it already.
  void ReportEntry(platform::FileEnumeration& Enumeration, platform::FolderListing& Listing,
                   std::size_t Index, bool Shared, platform::FindData& Entry);
  // Leaves the deepest folder entered.
  void LeaveFolder(std::size_t& Depth);
  void EntryUnreadable(std::u16string_view Name, int Error) {
    if (Error != 0) fEvents.EntryUnreadable(fPath, Name, Error);
  }

  platform::FileSystem& fFiles;
  TWalkEvents& fEvents;
  const TWalkSettings fSettings;
  const std::atomic<bool>& fStop;
  std::atomic<std::uint16_t>& fLevel;
  const TTargetPath* fTarget = nullptr;
  bool fPhrase = false;  // entries' content is read

  // One entry per level of the walk, reused from folder to folder: the walk keeps its place
  // here rather than on the call stack, so a tree of any depth needs no more stack than a
  // flat one.
  std::vector<std::unique_ptr<WalkLevel>> fLevels;
  // The path of the folder being walked; each level appends its name to its parent's.
  std::u16string fPath;
  // Identity of every folder entered in the current target: a folder that links or bind
  // mounts make reachable by many paths is entered once (by its own path first, links
  // waiting for the end of the target's tree), so loops end and branching links cannot
  // multiply the walk.
  std::unordered_set<platform::FileId, platform::FileIdHash> fVisited;
  // Links to folders met in the current target, by the level of the link, in the order met.
  struct LinkedFolder {
    std::u16string path;  // ends with the delimiter
    platform::FileId id;  // of the folder it leads to, when known
  };
  std::multimap<std::uint16_t, LinkedFolder> fLinks;
  // The levels above the first folder of the walk in hand (a link's folder starts deeper).
  std::uint16_t fLevelBase = 0;
  // The device of the target's first folder, once read.
  std::optional<std::uint64_t> fTargetDevice;
  // The current target's masks, made once for all its folders.
  TMaskSet fMasks;
  // From how many masks one listing tested here beats the system's pass per mask (measured
  // under Wine: 2 masks cost about as much either way, 4 already twice as much by passes).
  static constexpr std::size_t kManyMasks = 4;
  // Whether the current target's masks are tested here on one listing per folder, and with
  // the entries' short names (where the system would match them too).
  bool fOnePass = false;
  bool fShortNames = false;
  // Where one pass over a listing finds every mask's entries: each (mask, entry) matched, and
  // the scratch of the mask set, kept from folder to folder.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> fMatches;
  std::vector<std::uint32_t> fMaskIndexes;
  std::u16string fFolded;
  const platform::EnumerationMask fEveryName{u"*"};
  // Looks up and judges the entries of the folder in hand on a second processor, where that
  // pays, and reads the next folders ahead; declared after the levels, so it lets go of
  // their listings before they close.
  std::unique_ptr<TReadAhead> fReadAhead;
};

}  // namespace vindrel
