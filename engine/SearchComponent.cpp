// The search walk: target folders depth first, one listing per level, events in order.
#include "engine/SearchComponent.h"

#include <cstdio>
#include <optional>

#include "platform/Paths.h"
#include "platform/ThreadPriority.h"

namespace vindrel {

using platform::FILE_ATTRIBUTE_DIRECTORY;
using platform::FindData;

namespace {

bool IsDotOrDotDot(std::u16string_view name) {
  return name == u"." || name == u"..";
}

// The component's priorities are the platform's, in the same order.
static_assert(static_cast<int>(platform::ThreadPriority::Idle) == tpIdle &&
              static_cast<int>(platform::ThreadPriority::Normal) == tpNormal &&
              static_cast<int>(platform::ThreadPriority::TimeCritical) == tpTimeCritical);

}  // namespace

TFindFileW::TFindFileW(TComponent* AOwner, std::shared_ptr<platform::FileSystem> Files)
    : TComponent(AOwner),
      fThreadWnd(std::make_unique<platform::MessageWindow>(
          [this](platform::Message& m) { ThreadWndProc(m); })),
      fFiles(Files ? std::move(Files) : platform::MakeSystemFileSystem()) {
  fCriteria = std::make_unique<TSearchCriteria>();
}

TFindFileW::~TFindFileW() {
  MarkDestroying();
  if (Busy()) Abort();
  // The worker uses this object, its working criteria and its window: wait for it first.
  SearchThread.reset();
  if (Busy()) EndSearch();  // raises no OnSearchFinish while destroying
}

void TFindFileW::Abort() {
  if (Busy()) fAborted.store(true, std::memory_order_release);
}

void TFindFileW::Execute() {
  if (Busy()) return;
  if (!fThreaded) {
    BeginSearch();
    try {
      SearchTargets();
    } catch (...) {
      EndSearch();
      throw;
    }
    EndSearch();
    return;
  }
  BeginSearch();
  try {
    SearchThread = std::make_unique<TSearchThread>(*this);
  } catch (...) {
    EndSearch();
    throw;
  }
}

void TFindFileW::BeginSearch() {
  // Cleared before Busy is raised, so that an Abort arriving once the search counts as
  // running is never lost.
  fAborted.store(false, std::memory_order_release);
  fBusy.store(true, std::memory_order_release);
  fActiveCriteria = std::make_unique<TSearchCriteria>();
  fActiveCriteria->Assign(*fCriteria);
  SubfolderOffAttrs = fActiveCriteria->Attributes().fOffAttributes & kSubfolderStopBits;
  ActiveMatchDetails = fMatchDetails;
  ActiveFollowLinks = fFollowLinks;
  ActiveOneFileSystem = fOneFileSystem;
  MatchLookupBits = ActiveMatchDetails ? platform::kEveryAttribute : fActiveCriteria->LookupBits();
  fLocalTimes.Reset();  // the time zone may have changed since the last search
  fFiles->BeginSearch();
  try {
    NotifySearchBegin();
  } catch (...) {
    // Return to idle, so that the caller can search again; the finish event pairs the begin.
    EndSearch();
    throw;
  }
}

void TFindFileW::EndSearch() {
  fActiveCriteria.reset();
  ActiveTarget = nullptr;
  fBusy.store(false, std::memory_order_release);
  NotifySearchFinish();
}

// One level of the walk: the listing of the folder entered there, how far its subfolder pass
// has got, and the length of its path in fPath.
struct TFindFileW::WalkLevel {
  // Swapped with a listing read ahead, rather than copied.
  std::unique_ptr<platform::FolderListing> listing = std::make_unique<platform::FolderListing>();
  std::optional<platform::FileEnumeration> subfolders;
  std::size_t pathLength = 0;
  std::uint64_t serial = 0;  // the helper's name for the folder, for its subfolders
};

void TFindFileW::SearchTargets() {
  struct ReleaseLevels {
    TFindFileW& self;
    ~ReleaseLevels() {
      self.fReadAhead.reset();                    // before the listings it may hold
      self.fLevels.clear();                       // closes the folder handles
      self.fVisited = decltype(self.fVisited)();  // gives its memory back
      self.fLinks.clear();
      self.fPath = std::u16string();
      self.fCurrentLevel.store(0, std::memory_order_relaxed);
    }
  } release{*this};

  // Judging ahead pays where entries are looked up or their content is read; reading folders
  // ahead pays wherever the file system can.
  fJudgeAhead = MatchLookupBits == platform::kEveryAttribute ||
                !fActiveCriteria->Content().Phrase().empty();
  if ((fJudgeAhead || fFiles->ReadAheadHandles() > 0) && TReadAhead::Worthwhile(*fFiles))
    fReadAhead = std::make_unique<TReadAhead>(*fFiles, *fActiveCriteria, MatchLookupBits, fAborted,
                                              true);

  TTargetPaths& targets = fActiveCriteria->Files().BuildTargetPaths();
  const int count = targets.Count();
  for (int i = 0; i < count; ++i) {
    if (Aborted()) break;
    fCurrentLevel.store(0, std::memory_order_relaxed);
    ActiveTarget = &targets.Items(i);
    const TStringList& masks = ActiveTarget->FileMasks();
    fMasks.clear();
    for (int m = 0; m < masks.Count(); ++m) fMasks.emplace_back(masks[m]);
    fVisited.clear();
    fLinks.clear();
    fTargetDevice.reset();
    if (fReadAhead)
      fReadAhead->ReadAhead(SubfolderOffAttrs, ActiveTarget->MaxLevel(), ActiveTarget->Recursive());
    SearchFolder(ActiveTarget->Folder(), 1);
    // Then the folders that links lead to, shallowest link first, each unless entered already.
    while (!fLinks.empty() && !Aborted()) {
      const auto first = fLinks.begin();
      const std::uint16_t level = first->first;
      LinkedFolder link = std::move(first->second);
      fLinks.erase(first);
      if (link.id.Known() && fVisited.contains(link.id)) continue;
      SearchFolder(link.path, level);
    }
  }
}

void TFindFileW::SearchFolder(const std::u16string& Folder, std::uint16_t Level) {
  fLevelBase = static_cast<std::uint16_t>(Level - 1);
  std::size_t depth = 0;
  // On every way out (the end, an abort, an exception) the folders still entered are left.
  struct Unwind {
    TFindFileW& self;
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
    if (Aborted()) return;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (entry.dwFileAttributes & SubfolderOffAttrs) != 0 || IsDotOrDotDot(entry.cFileName))
      continue;
    if (entry.id.Known() && fVisited.contains(entry.id)) continue;  // no need to open it
    if (ActiveOneFileSystem && entry.id.Known() && fTargetDevice &&
        entry.id.device != *fTargetDevice)
      continue;
    fPath.resize(level.pathLength);
    fPath.append(entry.cFileName).push_back(platform::PathDelim);
    if (entry.dwFileAttributes & platform::FILE_ATTRIBUTE_REPARSE_POINT) {
      // A link to a folder: walked after the target's own tree, so that a folder inside the
      // target is reported under its own path and walked from its own level.
      if (ActiveFollowLinks && fLevelBase + depth < UINT16_MAX)
        fLinks.emplace(static_cast<std::uint16_t>(fLevelBase + depth + 1),
                       LinkedFolder{fPath, entry.id});
      continue;
    }
    EnterFolder(level.listing.get(), entry.cFileName, depth);
  }
}

void TFindFileW::EnterFolder(platform::FolderListing* Parent, std::u16string_view Name,
                             std::size_t& Depth) {
  if (Aborted()) return;
  // Levels are counted in 16 bits: a folder below the deepest countable level is not entered.
  if (fLevelBase + Depth >= UINT16_MAX) return;
  const auto level = static_cast<std::uint16_t>(fLevelBase + Depth + 1);
  while (fLevels.size() <= Depth) fLevels.push_back(std::make_unique<WalkLevel>());
  WalkLevel& walkLevel = *fLevels[Depth];
  walkLevel.pathLength = fPath.size();
  ++Depth;  // from here on, LeaveFolder undoes the entry
  fCurrentLevel.store(level, std::memory_order_relaxed);

  // The folder is read once, before it is announced: a folder this target has entered
  // already, reached again through a link or a bind mount, is passed over without a word.
  // The helper may have read it ahead: used when it is still that very folder.
  const std::uint64_t parentSerial = Depth > 1 ? fLevels[Depth - 2]->serial : 0;
  walkLevel.serial = 0;
  bool ahead = false;
  if (Parent != nullptr && fReadAhead) {
    ahead = fReadAhead->Take(parentSerial, Name, walkLevel.listing, walkLevel.serial);
    if (ahead && !fFiles->AdoptSubfolder(*Parent, Name, *walkLevel.listing)) {
      walkLevel.listing->Reset();
      ahead = false;
    }
  }
  platform::FolderListing& listing = *walkLevel.listing;
  const bool readable = ahead || (Parent != nullptr
                                      ? fFiles->ReadSubfolder(*Parent, Name, fPath, listing)
                                      : fFiles->ReadFolder(fPath, listing));
  // Whatever was read ahead below a folder the walk goes no further into is dropped.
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
    if (ActiveOneFileSystem && listing.FolderId().device != *fTargetDevice)
      return LeaveFolder(Depth);
    if (!fVisited.insert(listing.FolderId()).second) return LeaveFolder(Depth);
  }

  const TFolderIgnore answer = NotifyFolderChange(fPath);
  const TTargetPath& target = *ActiveTarget;
  const bool maskPass =
      (answer == fiNone || answer == fiJustSubfolders) && level >= target.MinLevel();
  const bool subfolderPass = target.Recursive() && (answer == fiNone || answer == fiJustThis) &&
                             (target.MaxLevel() == 0 || level < target.MaxLevel());
  if (!readable && (maskPass || subfolderPass)) NotifyFolderUnreadable(fPath, listing.Error());
  if (!readable || (!maskPass && !subfolderPass)) return LeaveFolder(Depth);
  if (subfolderPass) {
    // The helper reads on below: from its own guesses, or from here when the walk read this.
    prune.walked = true;
    if (fReadAhead && !ahead) walkLevel.serial = fReadAhead->Follow(listing, parentSerial, Name, level);
  }

  if (maskPass) {
    // Every way out of the pass but its end leaves the folder, which takes it back.
    if (fReadAhead && fJudgeAhead) fReadAhead->Begin(listing, fPath, fMasks);
    FindData entry;
    std::size_t index = 0;
    for (const platform::EnumerationMask& mask : fMasks) {
      platform::FileEnumeration enumeration(
          *fFiles, listing, mask, platform::EnumerationScope::AllEntries, MatchLookupBits);
      const bool shared = fReadAhead && fReadAhead->Handed() && enumeration.FromOwnListing(listing);
      while (enumeration.NextIndex(index)) {
        if (Aborted()) return LeaveFolder(Depth);
        if (enumeration.IsDotOrDotDot(index)) continue;
        // An entry turned down because its details or content could not be read is reported.
        int error = 0;
        if (!shared) {
          if (!enumeration.Read(index, entry))
            error = enumeration.LookupError(index);
          else if (AcceptFile(fPath, entry, error))
            NotifyFileMatch(fPath, entry);
          NotifyEntryUnreadable(fPath, enumeration.Name(index), error);
          continue;
        }
        // The helper may have judged the entry already; otherwise the walk judges it here.
        switch (fReadAhead->Claim(index)) {
          case TReadAhead::kOpen: {
            const bool found = enumeration.Read(index, entry);
            if (!found) error = listing.LookupError(index);
            const bool accepted = found && AcceptFile(fPath, entry, error);
            fReadAhead->Settle(index, accepted, error);
            if (accepted) NotifyFileMatch(fPath, entry);
            NotifyEntryUnreadable(fPath, listing.Name(index), error);
            break;
          }
          case TReadAhead::kYes:
            if (enumeration.Read(index, entry) && !Aborted()) NotifyFileMatch(fPath, entry);
            break;
          default:
            // Turned down by the helper, which kept why when it was a failure.
            NotifyEntryUnreadable(fPath, listing.Name(index), fReadAhead->ReadError(index));
            break;
        }
      }
    }
    // Taken back before the subfolder pass opens subfolders.
    if (fReadAhead) fReadAhead->End();
  }

  if (!subfolderPass) return LeaveFolder(Depth);
  // The link bit tells the folders that links lead to, which wait for the end of the target.
  walkLevel.subfolders.emplace(*fFiles, *walkLevel.listing, u"*.*", platform::EnumerationScope::FoldersOnly,
                               SubfolderOffAttrs | platform::FILE_ATTRIBUTE_REPARSE_POINT);
}

void TFindFileW::LeaveFolder(std::size_t& Depth) {
  WalkLevel& level = *fLevels[Depth - 1];
  // The helper gives the folder back before it is let go, however the walk leaves it.
  if (fReadAhead) fReadAhead->End();
  level.subfolders.reset();
  level.listing->Reset();  // lets go of the folder's handle
  --Depth;
  fCurrentLevel.store(static_cast<std::uint16_t>(Depth == 0 ? 0 : fLevelBase + Depth),
                      std::memory_order_relaxed);
}

void TFindFileW::NotifySearchBegin() {
  if (fOnSearchBegin) fOnSearchBegin(*this);
}

void TFindFileW::NotifySearchFinish() {
  if (fOnSearchFinish && !Destroying()) fOnSearchFinish(*this);
}

TFolderIgnore TFindFileW::NotifyFolderChange(const std::u16string& Folder) {
  TFolderIgnore answer = fiNone;
  if (!Aborted() && fOnFolderChange) fOnFolderChange(*this, Folder, answer);
  return answer;
}

void TFindFileW::NotifyFileMatch(std::u16string_view Folder, const FindData& Entry) {
  if (Aborted() || !fOnFileMatch) return;
  TFileDetails details;
  details.Location = Folder;
  details.Name = Entry.cFileName;
  details.Attributes = Entry.dwFileAttributes;
  if (ActiveMatchDetails) {
    details.Size = Entry.Size();
    details.CreatedTime = fLocalTimes.ToLocal(Entry.ftCreationTime);
    details.ModifiedTime = fLocalTimes.ToLocal(Entry.ftLastWriteTime);
    details.AccessedTime = fLocalTimes.ToLocal(Entry.ftLastAccessTime);
  }
  fOnFileMatch(*this, details);
}

bool TFindFileW::AcceptFile(std::u16string_view Folder, const FindData& Entry, int& ReadError) {
  if (Aborted()) return false;
  return fActiveCriteria->Matches(Folder, Entry, *fFiles, &fAborted, &ReadError);
}

void TFindFileW::ThreadWndProc(platform::Message& Message) {
  if (Message.msg != SearchDoneMessage) return;
  if (!SearchThread) return;
  SearchThread.reset();  // waits until the worker has ended
  EndSearch();
}

void TFindFileW::ReportError(const std::exception* Error) {
  const std::string className = Error != nullptr ? ExceptionClassName(*Error) : "Exception";
  const std::string message = Error != nullptr ? Error->what() : "unknown error";
  if (fErrorReport) {
    fErrorReport(className, message);
    return;
  }
  std::fprintf(stderr, "Application Error: %s: %s\n", className.c_str(), message.c_str());
}

// ---- TSearchThread ----------------------------------------------------------------------

TSearchThread::TSearchThread(TFindFileW& AOwner) : Owner(AOwner) {
  const auto priority = static_cast<platform::ThreadPriority>(Owner.ThreadPriority());
  fThread = std::thread([this, priority] {
    platform::SetCurrentThreadPriority(priority);
    Execute();
  });
}

TSearchThread::~TSearchThread() {
  if (fThread.joinable()) fThread.join();
}

void TSearchThread::Execute() {
  try {
    Owner.SearchTargets();
  } catch (const std::exception& e) {
    Owner.ReportError(&e);
  } catch (...) {
    Owner.ReportError(nullptr);
  }
  Owner.fThreadWnd->Post(SearchDoneMessage);
}

}  // namespace vindrel
