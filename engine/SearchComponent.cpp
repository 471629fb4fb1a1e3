// The search component: its properties and events, the search's start and end, and the
// worker thread of a threaded search; TFolderWalk does the walking.
#include "engine/SearchComponent.h"

#include <cstdio>
#include <thread>

#include "engine/FolderWalk.h"
#include "platform/ThreadPriority.h"

namespace vindrel {

using platform::FindData;

namespace {

// The component's priorities are the platform's, in the same order.
static_assert(static_cast<int>(platform::ThreadPriority::Idle) == tpIdle &&
              static_cast<int>(platform::ThreadPriority::Normal) == tpNormal &&
              static_cast<int>(platform::ThreadPriority::TimeCritical) == tpTimeCritical);

}  // namespace

// The worker of a threaded search: runs the walk, reports a failure, posts SearchDoneMessage.
class TSearchThread {
 public:
  explicit TSearchThread(TFindFileW& Owner);
  // Waits until the worker has ended.
  ~TSearchThread();
  TSearchThread(const TSearchThread&) = delete;
  TSearchThread& operator=(const TSearchThread&) = delete;

 private:
  void Execute();
  TFindFileW& Owner;
  std::thread fThread;
};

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
  ActiveMatchDetails = fMatchDetails;
  ActiveFollowLinks = fFollowLinks;
  ActiveOneFileSystem = fOneFileSystem;
  fPulse = nullptr;
  if (!fThreaded && fOnReading) fPulse = [this] { fOnReading(*this); };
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
  fBusy.store(false, std::memory_order_release);
  NotifySearchFinish();
}

void TFindFileW::SearchTargets() {
  TWalkSettings settings;
  settings.subfolderOffAttrs = fActiveCriteria->Attributes().fOffAttributes & kSubfolderStopBits;
  settings.lookupBits =
      ActiveMatchDetails ? platform::kEveryAttribute : fActiveCriteria->LookupBits();
  settings.followLinks = ActiveFollowLinks;
  settings.oneFileSystem = ActiveOneFileSystem;
  settings.contentOnWalkingThread = static_cast<bool>(fPulse);
  TFolderWalk walk(*fFiles, *fActiveCriteria, *this, settings, fAborted, fCurrentLevel);
  TTargetPaths& targets = fActiveCriteria->Files().BuildTargetPaths();
  const int count = targets.Count();
  for (int i = 0; i < count && !Aborted(); ++i) walk.Walk(targets.Items(i));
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
    details.CreatedUtc = Entry.ftCreationTime;
    details.ModifiedUtc = Entry.ftLastWriteTime;
    details.AccessedUtc = Entry.ftLastAccessTime;
  }
  fOnFileMatch(*this, details);
}

bool TFindFileW::AcceptFile(std::u16string_view Folder, const FindData& Entry, int& ReadError) {
  if (Aborted()) return false;
  return fActiveCriteria->Matches(Folder, Entry, *fFiles, &fAborted, &ReadError,
                                  fPulse ? &fPulse : nullptr);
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
