// The search walk: target folders depth first, one listing per folder, events in order.
#include "engine/SearchComponent.h"

#include <cstdio>

#include "platform/Paths.h"

namespace vindrel {

using platform::FILE_ATTRIBUTE_DIRECTORY;
using platform::FindData;

namespace {

bool IsDotOrDotDot(std::u16string_view name) {
  return name == u"." || name == u"..";
}

int WindowsPriority(TThreadPriority priority) {
  switch (priority) {
    case tpIdle:
      return -15;
    case tpLowest:
      return -2;
    case tpLower:
      return -1;
    case tpNormal:
      return 0;
    case tpHigher:
      return 1;
    case tpHighest:
      return 2;
    case tpTimeCritical:
      return 15;
  }
  return 0;
}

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

void TFindFileW::SearchTargets() {
  struct ReleaseListings {
    TFindFileW& self;
    ~ReleaseListings() {
      self.fListings.clear();  // closes the folder handles
      self.fPathIds.clear();
      self.fCurrentLevel.store(0, std::memory_order_relaxed);
    }
  } release{*this};

  TTargetPaths& targets = fActiveCriteria->Files().BuildTargetPaths();
  const int count = targets.Count();
  for (int i = 0; i < count; ++i) {
    if (Aborted()) break;
    fCurrentLevel.store(0, std::memory_order_relaxed);
    ActiveTarget = &targets.Items(i);
    SearchFolder(ActiveTarget->Folder());
  }
}

bool TFindFileW::OnCurrentPath(const platform::FileId& Id) const {
  if (!Id.Known()) return false;
  for (const auto& id : fPathIds)
    if (id == Id) return true;
  return false;
}

void TFindFileW::SearchFolder(const std::u16string& Folder) {
  if (Aborted()) return;
  const auto level = static_cast<std::uint16_t>(fCurrentLevel.load(std::memory_order_relaxed) + 1);
  fCurrentLevel.store(level, std::memory_order_relaxed);
  struct LevelGuard {
    TFindFileW& self;
    bool pushed = false;
    ~LevelGuard() {
      if (pushed) self.fPathIds.pop_back();
      self.fCurrentLevel.store(
          static_cast<std::uint16_t>(self.fCurrentLevel.load(std::memory_order_relaxed) - 1),
          std::memory_order_relaxed);
    }
  } guard{*this};

  // The folder is read once, before it is announced: a link or bind mount that leads back
  // into a folder on the current path is passed over without a word.
  while (fListings.size() < level) fListings.push_back(std::make_unique<platform::FolderListing>());
  platform::FolderListing& listing = *fListings[level - 1];
  const bool readable = fFiles->ReadFolder(Folder, listing);
  if (readable && OnCurrentPath(listing.FolderId())) return;
  if (readable && listing.FolderId().Known()) {
    fPathIds.push_back(listing.FolderId());
    guard.pushed = true;
  }

  const TFolderIgnore answer = NotifyFolderChange(Folder);
  const TTargetPath& target = *ActiveTarget;
  const bool maskPass =
      (answer == fiNone || answer == fiJustSubfolders) && level >= target.MinLevel();
  const bool subfolderPass = target.Recursive() && (answer == fiNone || answer == fiJustThis) &&
                             (target.MaxLevel() == 0 || level < target.MaxLevel());
  if (!readable && (maskPass || subfolderPass)) NotifyFolderUnreadable(Folder);
  if (!readable || (!maskPass && !subfolderPass)) return;

  FindData entry;
  if (maskPass) {
    const TStringList& masks = target.FileMasks();
    const int maskCount = masks.Count();
    for (int m = 0; m < maskCount; ++m) {
      platform::FileEnumeration enumeration(*fFiles, listing, masks[m]);
      while (enumeration.Next(entry)) {
        if (Aborted()) return;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsDotOrDotDot(entry.cFileName))
          continue;
        if (AcceptFile(Folder, entry)) NotifyFileMatch(Folder, entry);
      }
    }
  }

  if (subfolderPass) {
    platform::FileEnumeration enumeration(*fFiles, listing, u"*.*",
                                          platform::EnumerationScope::FoldersOnly,
                                          SubfolderOffAttrs);
    std::u16string subfolder;
    while (enumeration.Next(entry)) {
      if (Aborted()) return;
      if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
          (entry.dwFileAttributes & SubfolderOffAttrs) != 0 || IsDotOrDotDot(entry.cFileName))
        continue;
      if (OnCurrentPath(entry.id)) continue;  // known already: no need to open it
      subfolder.reserve(Folder.size() + entry.cFileName.size() + 1);
      subfolder.assign(Folder);
      subfolder.append(entry.cFileName);
      subfolder.push_back(platform::PathDelim);
      SearchFolder(subfolder);
    }
  }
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

void TFindFileW::NotifyFileMatch(std::u16string_view Folder, const FindData& FindData) {
  if (Aborted() || !fOnFileMatch) return;
  TFileDetails details;
  details.Location = Folder;
  details.Name = FindData.cFileName;
  details.Attributes = FindData.dwFileAttributes;
  details.Size = FindData.Size();
  details.CreatedTime = fLocalTimes.ToLocal(FindData.ftCreationTime);
  details.ModifiedTime = fLocalTimes.ToLocal(FindData.ftLastWriteTime);
  details.AccessedTime = fLocalTimes.ToLocal(FindData.ftLastAccessTime);
  fOnFileMatch(*this, details);
}

bool TFindFileW::AcceptFile(std::u16string_view Folder, const FindData& FindData) {
  if (Aborted()) return false;
  return fActiveCriteria->Matches(Folder, FindData, *fFiles);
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
  const int priority = WindowsPriority(Owner.ThreadPriority());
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
