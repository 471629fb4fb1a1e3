/*
 * Sends each search event down one of two paths, chosen by Begin before the first event. In a
 * threaded search the callbacks touch only the pending results, and Drain, on the window's thread,
 * is what changes the status and the rows, so those two need no lock here. In an unthreaded search
 * the callbacks change them directly, and Pace decides by the clock when to refresh the list and
 * serve the window.
 */
#include "ui/SearchFeed.h"

#include <utility>

#include "ui/TickCount.h"

namespace vindrel::ui {

TSearchFeed::TSearchFeed(TResultStore& Store, TSearchStatus& Status, TPendingResults& Pending,
                         TSearchFeedHooks Hooks, TSearchFeedPace Pace, Clock Now)
    : fStore(Store),
      fStatus(Status),
      fPending(Pending),
      fHooks(std::move(Hooks)),
      fPace(Pace),
      fNow(Now ? std::move(Now) : Clock(TickCount)) {}

void TSearchFeed::Begin(bool Threaded) {
  fThreaded = Threaded;
  fDrained.Clear();
  // With no look taken yet, the first call of Pace serves the window whatever the clock says.
  fEventsSeen = false;
  fLastRefresh = fNow();
}

void TSearchFeed::FolderEntered(std::u16string_view Folder) {
  if (fThreaded) {
    // The hook is called only when the pending results ask for it, not for every event.
    if (fPending.AddFolder(Folder)) fHooks.wakeWindow();
    return;
  }
  fStatus.FolderEntered(Folder);
  fHooks.showProgress();
  Pace();
}

void TSearchFeed::FileMatched(std::u16string_view Location, std::u16string_view Name,
                              std::uint32_t Attributes, std::int64_t Size,
                              platform::TDateTime Modified) {
  if (fThreaded) {
    if (fPending.AddMatch(Location, Name, Attributes, Size, Modified)) fHooks.wakeWindow();
    return;
  }
  fStore.Append(Location, Name, Attributes, Size, Modified);
  Pace();
}

// Level 1 and below count as named. Unlike a folder entered or a match, this does not call Pace,
// so the window is served at a later event.
void TSearchFeed::FolderUnreadable(std::u16string_view Folder, int Level, int Error) {
  const bool named = Level <= 1;
  // Every folder's reason, not only a named one's: the status bar lists them on request.
  const std::u16string reason = UnreadableReason(Error);
  if (fThreaded) {
    if (fPending.AddUnreadable(Folder, named, reason)) fHooks.wakeWindow();
    return;
  }
  fStatus.FolderUnreadable(Folder, named, reason);
}

void TSearchFeed::EntryUnreadable() {
  if (fThreaded) {
    if (fPending.AddUnreadableEntry()) fHooks.wakeWindow();
    return;
  }
  fStatus.EntriesUnreadable(1);
}

void TSearchFeed::Reading() {
  if (!fThreaded) Pace();
}

// fDrained is a member that Take fills and that is emptied again before returning, so a batch is
// never applied twice. Its counts and rows go in together, before the caller shows anything.
bool TSearchFeed::Drain() {
  fPending.Take(fDrained);
  if (fDrained.Empty()) return false;
  fStatus.FoldersEntered(fDrained.folders, fDrained.lastFolder);
  for (const TResultBatch::Unreadable& u : fDrained.unreadable)
    fStatus.FolderUnreadable(u.folder, u.named, u.reason);
  fStatus.EntriesUnreadable(fDrained.unreadableEntries);
  for (const TResultBatch::Match& m : fDrained.matches)
    fStore.Append(fDrained.Location(m), fDrained.Name(m), m.attributes, m.size, m.modified);
  fDrained.Clear();
  return true;
}

void TSearchFeed::Pace() {
  // Asking the window on every one of a million matches would cost more than the walk itself;
  // a few milliseconds apart is far below what a person notices.
  const std::uint32_t now = fNow();
  // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFFB to 5 it gives 10 ms.
  if (fEventsSeen && now - fLastEvents < fPace.eventsMs) return;
  if (now - fLastRefresh >= fPace.refreshMs) {
    fHooks.refreshList();
    fHooks.showProgress();
    fLastRefresh = now;
  }
  fHooks.processEvents();
  fEventsSeen = true;
  // The clock is read again because handling events may take long; the pause is counted from their
  // end, so the walk gets its share of time.
  fLastEvents = fNow();
}

}  // namespace vindrel::ui
