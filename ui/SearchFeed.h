// Where a search's events go: in a threaded search, from the worker into the pending results,
// waking the window's thread when a batch starts; in an unthreaded one, straight into the
// status and the rows, with the window's own events handled now and then so that Stop, the
// timer and repaints are served while the walk runs below them.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/DateTime.h"
#include "ui/PendingResults.h"
#include "ui/ResultStore.h"
#include "ui/SearchStatus.h"

namespace vindrel::ui {

// What a skin does for the feed.
struct TSearchFeedHooks {
  // Threaded, on the worker: the window's thread should come and call Drain().
  std::function<void()> wakeWindow;
  // Unthreaded: shows the status bar's running text (after every folder and every refresh).
  std::function<void()> showProgress;
  // Unthreaded: shows the rows stored so far in the list.
  std::function<void()> refreshList;
  // Unthreaded: handles the window's pending events (input, timer, paint).
  std::function<void()> processEvents;
};

// How often an unthreaded search refreshes the list and lets the window handle its events.
struct TSearchFeedPace {
  std::uint32_t refreshMs;  // counted from the search's start
  std::uint32_t eventsMs;   // the first event of a search is always followed by a look
};

class TSearchFeed {
 public:
  using Clock = std::function<std::uint32_t()>;  // milliseconds, may wrap

  // The feed keeps references: the store, status and pending results outlive it.
  TSearchFeed(TResultStore& Store, TSearchStatus& Status, TPendingResults& Pending,
              TSearchFeedHooks Hooks, TSearchFeedPace Pace, Clock Now = {});

  // On the window's thread, before any worker exists.
  void Begin(bool Threaded);
  bool Threaded() const { return fThreaded; }

  // The search's events: on the worker when threaded, on the window's thread when not.
  void FolderEntered(std::u16string_view Folder);
  void FileMatched(std::u16string_view Location, std::u16string_view Name, std::uint32_t Attributes,
                   std::int64_t Size, platform::TDateTime Modified);
  // `Level` is the walk's depth (1 for a location the user gave), `Error` the system's error
  // number; a named location is reported with the reason.
  void FolderUnreadable(std::u16string_view Folder, int Level, int Error);
  // An entry passed over because its details or content could not be read: counted.
  void EntryUnreadable();
  // Between the blocks of a file's content: unthreaded, the window's events are handled at
  // the pace of matches, so that Stop is heard during a long file.
  void Reading();

  // On the window's thread: moves what the worker reported into the status and the rows.
  // True when anything came, which is when the skin shows it.
  bool Drain();

 private:
  void Pace();

  TResultStore& fStore;
  TSearchStatus& fStatus;
  TPendingResults& fPending;
  TSearchFeedHooks fHooks;
  TSearchFeedPace fPace;
  Clock fNow;
  TResultBatch fDrained;
  bool fThreaded = false;
  bool fEventsSeen = false;
  std::uint32_t fLastEvents = 0;
  std::uint32_t fLastRefresh = 0;
};

}  // namespace vindrel::ui
