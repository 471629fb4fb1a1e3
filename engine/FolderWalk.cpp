// The walker: target folders depth first, one listing per level, events in order.
#include "engine/FolderWalk.h"

#include <algorithm>
#include <system_error>

#include "engine/EntryJudgement.h"
#include "platform/Paths.h"

namespace vindrel {

using platform::FILE_ATTRIBUTE_DIRECTORY;
using platform::FindData;

namespace {

bool IsDotOrDotDot(std::u16string_view name) {
  return name == u"." || name == u"..";
}

}  // namespace

// One level of the walk: the listing of the folder entered there, how far its subfolder pass
// has got, and the length of its path in fPath.
struct TFolderWalk::WalkLevel {
  // Swapped with a listing read ahead, rather than copied.
  std::unique_ptr<platform::FolderListing> listing = std::make_unique<platform::FolderListing>();
  std::optional<platform::FileEnumeration> subfolders;
  std::size_t pathLength = 0;
  std::uint64_t serial = 0;  // the helper's name for the folder, for its subfolders
};

TFolderWalk::TFolderWalk(platform::FileSystem& Files, const TSearchCriteria& Criteria,
                         TWalkEvents& Events, const TWalkSettings& Settings,
                         const std::atomic<bool>& Stop, std::atomic<std::uint16_t>& Level)
    : fFiles(Files), fEvents(Events), fSettings(Settings), fStop(Stop), fLevel(Level) {
  // The helper pays where entries are looked up or their content is read: it judges the
  // entries of the folder in hand, and in its idle time reads the next folders ahead. A walk
  // that needs only the listings gets none: the listing is all its work, and handing it over
  // costs more than it saves.
  fPhrase = !Criteria.Content().Phrase().empty();
  if ((Settings.lookupBits == platform::kEveryAttribute || fPhrase) &&
      !(fPhrase && Settings.contentOnWalkingThread) && TReadAhead::Worthwhile(Files)) {
    try {
      fReadAhead = std::make_unique<TReadAhead>(Files, Criteria, Settings.lookupBits, Stop, true);
    } catch (const std::system_error&) {
      // No thread to spare (a lowered limit on threads or memory): the walk does it all.
    }
  }
}

TFolderWalk::~TFolderWalk() {
  fLevel.store(0, std::memory_order_relaxed);
}

void TFolderWalk::Walk(const TTargetPath& Target) {
  fLevel.store(0, std::memory_order_relaxed);
  fTarget = &Target;
  // The helper may still be reading ahead a folder of the last target with its masks.
  if (fReadAhead) fReadAhead->EndTarget();
  const TStringList& masks = Target.FileMasks();
  fMasks = TMaskSet(std::vector<std::u16string>(masks.begin(), masks.end()));
  // Where the system matches each mask in a pass of its own, many masks cost as many passes
  // over each folder: one listing, its names and short names tested here, gives the same.
  const bool manyAlike =
      fMasks.Count() >= kManyMasks &&
      std::ranges::all_of(fMasks.Masks(), [this](const platform::EnumerationMask& mask) {
        return fFiles.MatchesAsTheSystem(mask.Text());
      });
  fOnePass = fMasks.Count() > 1 && (!fFiles.MatchesMasksItself() || manyAlike);
  fShortNames = fOnePass && fFiles.MatchesMasksItself();
  fFiles.ListShortNames(fShortNames);
  fVisited.clear();
  fLinks.clear();
  fTargetDevice.reset();
  if (fReadAhead)
    fReadAhead->SetTargetLimits(fSettings.subfolderOffAttrs, Target.MaxLevel(), Target.Recursive(),
                                &fMasks);
  SearchFolder(Target.Folder(), 1);
  // Then the folders that links lead to, shallowest link first, each unless entered already.
  while (!fLinks.empty() && !Stopped()) {
    const auto first = fLinks.begin();
    const std::uint16_t level = first->first;
    LinkedFolder link = std::move(first->second);
    fLinks.erase(first);
    if (link.id.Known() && fVisited.contains(link.id)) continue;
    SearchFolder(link.path, level);
  }
}

void TFolderWalk::SearchFolder(const std::u16string& Folder, std::uint16_t Level) {
  fLevelBase = static_cast<std::uint16_t>(Level - 1);
  std::size_t depth = 0;
  // On every way out (the end, a stop, an exception) the folders still entered are left.
  struct Unwind {
    TFolderWalk& self;
    std::size_t& depth;
    ~Unwind() {
      while (depth > 0) self.LeaveFolder(depth);
    }
  } unwind{*this, depth};

  fPath.assign(Folder);
  EnterFolder(nullptr, {}, depth);
  // Depth first: the subfolders of the deepest folder entered, one after another, each walked
  // completely before the next is looked at.
  FindData entry;
  while (depth > 0) {
    WalkLevel& level = *fLevels[depth - 1];
    if (!level.subfolders->Next(entry)) {
      LeaveFolder(depth);
      continue;
    }
    if (Stopped()) return;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (entry.dwFileAttributes & fSettings.subfolderOffAttrs) != 0 ||
        IsDotOrDotDot(entry.cFileName))
      continue;
    if (entry.id.Known() && fVisited.contains(entry.id)) continue;  // no need to open it
    if (fSettings.oneFileSystem && entry.id.Known() && fTargetDevice &&
        entry.id.device != *fTargetDevice)
      continue;
    fPath.resize(level.pathLength);
    fPath.append(entry.cFileName).push_back(platform::PathDelim);
    if (entry.dwFileAttributes & platform::FILE_ATTRIBUTE_REPARSE_POINT) {
      // A link to a folder: walked after the target's own tree, so that a folder inside the
      // target is reported under its own path and walked from its own level.
      if (fSettings.followLinks && fLevelBase + depth < UINT16_MAX)
        fLinks.emplace(static_cast<std::uint16_t>(fLevelBase + depth + 1),
                       LinkedFolder{fPath, entry.id});
      continue;
    }
    EnterFolder(level.listing.get(), entry.cFileName, depth);
  }
}

void TFolderWalk::EnterFolder(platform::FolderListing* Parent, std::u16string_view Name,
                              std::size_t& Depth) {
  if (Stopped()) return;
  // Levels are counted in 16 bits: a folder below the deepest countable level is not entered.
  if (fLevelBase + Depth >= UINT16_MAX) return;
  const auto level = static_cast<std::uint16_t>(fLevelBase + Depth + 1);
  while (fLevels.size() <= Depth) fLevels.push_back(std::make_unique<WalkLevel>());
  WalkLevel& walkLevel = *fLevels[Depth];
  walkLevel.pathLength = fPath.size();
  ++Depth;  // from here on, LeaveFolder undoes the entry
  fLevel.store(level, std::memory_order_relaxed);

  // The folder is read once, before it is announced: a folder this target has entered
  // already, reached again through a link or a bind mount, is passed over without a word.
  // The helper may have read it ahead: used while the name still leads to that very folder.
  const std::uint64_t parentSerial = Depth > 1 ? fLevels[Depth - 2]->serial : 0;
  walkLevel.serial = 0;
  bool ahead = false;
  if (Parent != nullptr && fReadAhead) {
    ahead = fReadAhead->Take(parentSerial, Name, walkLevel.listing, walkLevel.serial);
    if (ahead && !fFiles.ReadAhead()->AdoptSubfolder(*Parent, Name, *walkLevel.listing)) {
      walkLevel.listing->Reset();
      ahead = false;
    }
  }
  platform::FolderListing& listing = *walkLevel.listing;
  const bool readable =
      ahead || (Parent != nullptr ? fFiles.ReadSubfolder(*Parent, Name, fPath, listing)
                                  : fFiles.ReadFolder(fPath, listing));
  // Whatever was read ahead below a folder whose subfolders the walk skips is dropped.
  struct PruneUnlessWalked {
    TReadAhead* helper;
    std::uint64_t serial;
    bool walked = false;
    ~PruneUnlessWalked() {
      if (helper != nullptr && !walked) helper->Prune(serial);
    }
  } prune{ahead ? fReadAhead.get() : nullptr, walkLevel.serial};
  if (readable && listing.FolderId().Known()) {
    // The first folder of a target sets the file system it stays on, when asked to.
    if (!fTargetDevice) fTargetDevice = listing.FolderId().device;
    if (fSettings.oneFileSystem && listing.FolderId().device != *fTargetDevice)
      return LeaveFolder(Depth);
    if (!fVisited.insert(listing.FolderId()).second) return LeaveFolder(Depth);
  }

  const TFolderIgnore answer = fEvents.FolderEntered(fPath);
  const TTargetPath& target = *fTarget;
  const bool maskPass =
      (answer == fiNone || answer == fiJustSubfolders) && level >= target.MinLevel();
  const bool subfolderPass = target.Recursive() && (answer == fiNone || answer == fiJustThis) &&
                             (target.MaxLevel() == 0 || level < target.MaxLevel());
  if (!readable && (maskPass || subfolderPass)) fEvents.FolderUnreadable(fPath, listing.Error());
  if (!readable || (!maskPass && !subfolderPass)) return LeaveFolder(Depth);
  if (subfolderPass) {
    // The helper reads on below: from its own guesses, or from here when the walk read this.
    prune.walked = true;
    if (fReadAhead && !ahead)
      walkLevel.serial = fReadAhead->Follow(listing, Parent, parentSerial, Name, level);
  }

  if (maskPass) {
    // Every way out of the pass but its end leaves the folder, which takes it back.
    // A folder read ahead comes with its entries looked up: unless their content is to be
    // read, there is nothing to hand the helper.
    ReportEntries(listing, !ahead || fPhrase);
    if (Stopped()) return LeaveFolder(Depth);
  }

  if (!subfolderPass) return LeaveFolder(Depth);
  // The link bit tells the folders that links lead to, which wait for the end of the target.
  walkLevel.subfolders.emplace(
      fFiles, *walkLevel.listing, u"*.*", platform::EnumerationScope::FoldersOnly,
      fSettings.subfolderOffAttrs | platform::FILE_ATTRIBUTE_REPARSE_POINT);
}

void TFolderWalk::ReportEntries(platform::FolderListing& Listing, bool JudgeAhead) {
  if (fReadAhead && JudgeAhead) fReadAhead->Begin(Listing, fPath, fMasks);
  FindData entry;
  std::size_t index = 0;
  if (fOnePass) {
    // One pass over the listing finds every mask's entries; they are reported mask by mask,
    // each mask's in listing order, as separate enumerations would report them.
    fMatches.clear();
    for (std::size_t i = 0, count = Listing.Count(); i < count; ++i) {
      if (Listing.IsDotOrDotDot(i)) continue;
      fMaskIndexes.clear();
      fMasks.Matching(Listing.Name(i), fFolded, fMaskIndexes);
      // The system matches a mask with the short name too; a mask that meets both counts once.
      if (fShortNames && !Listing.ShortName(i).empty()) {
        fMasks.Matching(Listing.ShortName(i), fFolded, fMaskIndexes);
        std::ranges::sort(fMaskIndexes);
        fMaskIndexes.erase(std::unique(fMaskIndexes.begin(), fMaskIndexes.end()),
                           fMaskIndexes.end());
      }
      for (const std::uint32_t m : fMaskIndexes)
        fMatches.emplace_back(m, static_cast<std::uint32_t>(i));
    }
    std::sort(fMatches.begin(), fMatches.end());
    platform::FileEnumeration every(fFiles, Listing, fEveryName,
                                    platform::EnumerationScope::AllEntries, fSettings.lookupBits);
    const bool shared = fReadAhead && fReadAhead->Handed();
    for (const auto& match : fMatches) {
      if (Stopped()) return;  // leaving the folder takes it back from the helper
      ReportEntry(every, Listing, match.second, shared, entry);
    }
  } else {
    for (const platform::EnumerationMask& mask : fMasks.Masks()) {
      platform::FileEnumeration enumeration(
          fFiles, Listing, mask, platform::EnumerationScope::AllEntries, fSettings.lookupBits);
      const bool shared = fReadAhead && fReadAhead->Handed() && enumeration.FromOwnListing(Listing);
      while (enumeration.NextIndex(index)) {
        if (Stopped()) return;  // leaving the folder takes it back from the helper
        if (enumeration.IsDotOrDotDot(index)) continue;
        ReportEntry(enumeration, Listing, index, shared, entry);
      }
    }
  }
  // Taken back before the subfolder pass opens subfolders.
  if (fReadAhead) fReadAhead->End();
}

void TFolderWalk::ReportEntry(platform::FileEnumeration& Enumeration,
                              platform::FolderListing& Listing, std::size_t Index, bool Shared,
                              FindData& Entry) {
  // An entry turned down because its details or content could not be read is reported.
  int error = 0;
  const auto read = [&] { return Enumeration.Read(Index, Entry); };
  const auto accept = [&](int& Error) { return fEvents.Accept(fPath, Entry, Error); };
  if (!Shared) {
    if (JudgeEntry(Enumeration, Index, read, accept, error)) fEvents.Matched(fPath, Entry);
    EntryUnreadable(Enumeration.Name(Index), error);
    return;
  }
  // The helper may have judged the entry already; otherwise the walk judges it here.
  switch (fReadAhead->Claim(Index)) {
    case TReadAhead::kOpen: {
      const bool accepted = JudgeEntry(Listing, Index, read, accept, error);
      fReadAhead->Settle(Index, accepted, error);
      if (accepted) fEvents.Matched(fPath, Entry);
      EntryUnreadable(Listing.Name(Index), error);
      break;
    }
    case TReadAhead::kYes:
      if (Enumeration.Read(Index, Entry)) fEvents.Matched(fPath, Entry);
      break;
    default:
      // Turned down by the helper, which kept why when it was a failure.
      EntryUnreadable(Listing.Name(Index), fReadAhead->ReadError(Index));
      break;
  }
}

void TFolderWalk::LeaveFolder(std::size_t& Depth) {
  WalkLevel& level = *fLevels[Depth - 1];
  // The helper gives the folder back before it is let go, however the walk leaves it.
  if (fReadAhead) fReadAhead->End();
  level.subfolders.reset();
  level.listing->Reset();  // lets go of the folder's handle
  --Depth;
  fLevel.store(static_cast<std::uint16_t>(Depth == 0 ? 0 : fLevelBase + Depth),
               std::memory_order_relaxed);
}

}  // namespace vindrel
