// The search component: walks the target folders and reports through four events, on the
// calling thread or on one worker thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/SearchCriteria.h"
#include "engine/WalkEvents.h"
#include "platform/DateTime.h"
#include "platform/FileSystem.h"
#include "platform/FindData.h"
#include "platform/MessageWindow.h"

namespace vindrel {

class TFindFileW;

// One accepted entry, handed to OnFileMatch. The texts live only as long as the call.
struct TFileDetails {
  std::u16string_view Location;  // the folder, ending with the delimiter
  std::u16string_view Name;
  std::uint32_t Attributes = 0;
  std::int64_t Size = 0;
  TDateTime CreatedTime = 0;  // local time
  TDateTime ModifiedTime = 0;
  TDateTime AccessedTime = 0;
  // The instants the three local times show, as UTC file times: a local time alone does not
  // tell the two hours that a clock change gives one name.
  platform::FileTime CreatedUtc = 0, ModifiedUtc = 0, AccessedUtc = 0;
};

enum TThreadPriority : std::uint8_t {
  tpIdle,
  tpLowest,
  tpLower,
  tpNormal,
  tpHigher,
  tpHighest,
  tpTimeCritical
};

using TFileMatchEvent = std::function<void(TFindFileW& Sender, const TFileDetails& FileInfo)>;
using TFolderChangeEvent = std::function<void(TFindFileW& Sender, const std::u16string& Folder,
                                              TFolderIgnore& IgnoreFolder)>;
using TNotifyEvent = std::function<void(TFindFileW& Sender)>;
// A folder the walk was to read and could not (missing, not a folder, no permission), with
// the system's error number (platform::SystemErrorText tells it); called on the walking
// thread, after OnFolderChange for that folder.
using TFolderUnreadableEvent =
    std::function<void(TFindFileW& Sender, const std::u16string& Folder, int Error)>;
// An entry a folder lists whose details could not be looked up (no permission to search the
// folder, say), with the system's error number: the walk passes over it. Called on the
// walking thread, in the entry's place among the folder's matches.
using TEntryUnreadableEvent = std::function<void(TFindFileW& Sender, std::u16string_view Folder,
                                                 std::u16string_view Name, int Error)>;
// Shows an exception that ended a threaded walk; called on the worker thread.
using TErrorReport = std::function<void(const std::string& ClassName, const std::string& Message)>;

// The message the worker posts to the hidden window when it is done.
inline constexpr std::uint32_t SearchDoneMessage = platform::WM_USER + 1;

// Minimal owner/destroying state, as components have.
class TComponent {
 public:
  // The owner is taken as components are made; nothing here reads it.
  explicit TComponent(TComponent* AOwner = nullptr) { (void)AOwner; }
  virtual ~TComponent() = default;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  bool Destroying() const { return fDestroying; }

 protected:
  void MarkDestroying() { fDestroying = true; }

 private:
  bool fDestroying = false;
};

class TSearchThread;

class TFindFileW : public TComponent, private TWalkEvents {
 public:
  // `Files` lets tests put a fake file system in; by default the real one is used.
  explicit TFindFileW(TComponent* AOwner = nullptr,
                      std::shared_ptr<platform::FileSystem> Files = nullptr);
  ~TFindFileW() override;

  TSearchCriteria& Criteria() { return *fCriteria; }
  const TSearchCriteria& Criteria() const { return *fCriteria; }
  void SetCriteria(const TSearchCriteria& Value) { fCriteria->Assign(Value); }
  bool Threaded() const { return fThreaded; }
  void SetThreaded(bool Value) { fThreaded = Value; }
  TThreadPriority ThreadPriority() const { return fThreadPriority; }
  void SetThreadPriority(TThreadPriority Value) { fThreadPriority = Value; }
  // Whether match events carry each entry's size, times and full attribute word (the
  // default). A consumer that reads only names and locations turns it off, and entries whose
  // criteria can be told from the folder listing are then never looked up: their details
  // carry the attribute bits the criteria test and no size or times.
  bool MatchDetails() const { return fMatchDetails; }
  void SetMatchDetails(bool Value) { fMatchDetails = Value; }
  // Whether the folders that links lead to are walked (the default), after the target's own
  // tree; otherwise links to folders are reported as entries and never entered.
  bool FollowLinks() const { return fFollowLinks; }
  void SetFollowLinks(bool Value) { fFollowLinks = Value; }
  // Whether the walk stays on the file system (device; volume on Windows) of each target's
  // folder: folders on another one are reported as entries and never entered.
  bool OneFileSystem() const { return fOneFileSystem; }
  void SetOneFileSystem(bool Value) { fOneFileSystem = Value; }

  bool Aborted() const { return fAborted.load(std::memory_order_acquire); }
  bool Busy() const { return fBusy.load(std::memory_order_acquire); }
  std::uint16_t CurrentLevel() const { return fCurrentLevel.load(std::memory_order_relaxed); }

  const TFileMatchEvent& OnFileMatch() const { return fOnFileMatch; }
  void SetOnFileMatch(TFileMatchEvent Value) { fOnFileMatch = std::move(Value); }
  const TFolderChangeEvent& OnFolderChange() const { return fOnFolderChange; }
  void SetOnFolderChange(TFolderChangeEvent Value) { fOnFolderChange = std::move(Value); }
  const TFolderUnreadableEvent& OnFolderUnreadable() const { return fOnFolderUnreadable; }
  void SetOnFolderUnreadable(TFolderUnreadableEvent Value) {
    fOnFolderUnreadable = std::move(Value);
  }
  const TEntryUnreadableEvent& OnEntryUnreadable() const { return fOnEntryUnreadable; }
  void SetOnEntryUnreadable(TEntryUnreadableEvent Value) { fOnEntryUnreadable = std::move(Value); }
  // Called on the walking thread before each block of a file's content is read, in an
  // unthreaded search only: the caller handles its own events there, so that its Stop is
  // heard during a long file. Such a search reads every file's content on that thread.
  const TNotifyEvent& OnReading() const { return fOnReading; }
  void SetOnReading(TNotifyEvent Value) { fOnReading = std::move(Value); }
  const TNotifyEvent& OnSearchBegin() const { return fOnSearchBegin; }
  void SetOnSearchBegin(TNotifyEvent Value) { fOnSearchBegin = std::move(Value); }
  const TNotifyEvent& OnSearchFinish() const { return fOnSearchFinish; }
  void SetOnSearchFinish(TNotifyEvent Value) { fOnSearchFinish = std::move(Value); }

  // Where an exception that ends a threaded walk goes. The default writes
  // "Application Error: <class>: <message>" to standard error.
  void SetErrorReport(TErrorReport Value) { fErrorReport = std::move(Value); }

  // Starts a search; does nothing while one runs. Unthreaded, the walk runs here and an
  // exception from it reaches the caller after OnSearchFinish.
  void Execute();
  // Asks a running search to stop before its next folder, entry or block of a file's
  // content.
  void Abort();

  // The hidden window that receives SearchDoneMessage; its owner thread must deliver its
  // messages (RunUntil for a plain loop, or a waker for a GUI loop).
  platform::MessageWindow& ThreadWindow() { return *fThreadWnd; }
  platform::FileSystem& FileSystem() { return *fFiles; }

  // The working copy, present exactly while a search runs.
  const TSearchCriteria* ActiveCriteria() const { return fActiveCriteria.get(); }

 protected:
  virtual void NotifySearchBegin();
  virtual void NotifySearchFinish();
  virtual TFolderIgnore NotifyFolderChange(const std::u16string& Folder);
  virtual void NotifyFileMatch(std::u16string_view Folder, const platform::FindData& Entry);
  void NotifyFolderUnreadable(const std::u16string& Folder, int Error) {
    if (!Aborted() && fOnFolderUnreadable) fOnFolderUnreadable(*this, Folder, Error);
  }
  void NotifyEntryUnreadable(std::u16string_view Folder, std::u16string_view Name, int Error) {
    if (Error != 0 && !Aborted() && fOnEntryUnreadable)
      fOnEntryUnreadable(*this, Folder, Name, Error);
  }
  // Whether the entry the walk holds passes the criteria (where the helper has not judged it
  // already); an entry turned down because its content could not be read sets `ReadError`.
  virtual bool AcceptFile(std::u16string_view Folder, const platform::FindData& Entry,
                          int& ReadError);

 private:
  friend class TSearchThread;

  void BeginSearch();
  void EndSearch();
  void SearchTargets();
  void ThreadWndProc(platform::Message& Message);
  void ReportError(const std::exception* Error);

  // What the walk tells, passed to the events.
  TFolderIgnore FolderEntered(const std::u16string& Folder) override {
    return NotifyFolderChange(Folder);
  }
  void FolderUnreadable(const std::u16string& Folder, int Error) override {
    NotifyFolderUnreadable(Folder, Error);
  }
  bool Accept(std::u16string_view Folder, const platform::FindData& Entry,
              int& ReadError) override {
    return AcceptFile(Folder, Entry, ReadError);
  }
  void Matched(std::u16string_view Folder, const platform::FindData& Entry) override {
    NotifyFileMatch(Folder, Entry);
  }
  void EntryUnreadable(std::u16string_view Folder, std::u16string_view Name, int Error) override {
    NotifyEntryUnreadable(Folder, Name, Error);
  }

  std::unique_ptr<TSearchCriteria> fCriteria;
  bool fThreaded = false;
  TThreadPriority fThreadPriority = tpNormal;
  bool fMatchDetails = true;
  bool fFollowLinks = true;
  bool fOneFileSystem = false;
  std::atomic<bool> fAborted{false};
  std::atomic<bool> fBusy{false};
  std::atomic<std::uint16_t> fCurrentLevel{0};
  TFileMatchEvent fOnFileMatch;
  TFolderChangeEvent fOnFolderChange;
  TFolderUnreadableEvent fOnFolderUnreadable;
  TEntryUnreadableEvent fOnEntryUnreadable;
  TNotifyEvent fOnReading;
  TNotifyEvent fOnSearchBegin;
  TNotifyEvent fOnSearchFinish;
  TErrorReport fErrorReport;
  std::unique_ptr<platform::MessageWindow> fThreadWnd;
  std::shared_ptr<platform::FileSystem> fFiles;

  std::unique_ptr<TSearchCriteria> fActiveCriteria;
  // The switches as the running search began.
  bool ActiveMatchDetails = true;
  bool ActiveFollowLinks = true;
  bool ActiveOneFileSystem = false;
  // OnReading for the running search, when it is unthreaded and has one.
  std::function<void()> fPulse;
  std::unique_ptr<TSearchThread> SearchThread;
  // Local times of reported entries, converted on the walking thread.
  platform::LocalTimeConverter fLocalTimes;
};

}  // namespace vindrel
