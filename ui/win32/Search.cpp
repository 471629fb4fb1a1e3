// Find and Stop: the form becomes a request, the component's events become rows and status
// texts, on the window's thread in both modes.
#include "ui/win32/Win.h"

#include <commctrl.h>

#include <cwchar>
#include <exception>

#include "engine/Errors.h"
#include "engine/SearchRequest.h"
#include "ui/AppInfo.h"
#include "ui/SearchStatus.h"
#include "ui/TickCount.h"
#include "ui/win32/FormControls.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/Text.h"

namespace vindrel::ui::win32 {

namespace {

// An unthreaded search refreshes the list and lets the window handle its messages at most
// this often: often enough for Stop, the timer and repaints, rarely enough that a fast walk
// is not slowed by them.
constexpr TSearchFeedPace kUnthreadedPace{15, 15};

std::wstring Widen(const std::string& Text) {
  // Messages of exceptions are the system's 8-bit text.
  const int n =
      ::MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), out.data(), n);
  return out;
}

std::wstring ErrorCaption() {
  std::u16string title = ApplicationTitle();
  while (!title.empty() && title.back() == u' ') title.pop_back();
  return WideString(title);
}

}  // namespace

TMainWindow::TMainWindow(std::shared_ptr<platform::FileSystem> Files)
    : fTexts(platform::CurrentLocaleFormats()),
      fMessageBox([](HWND Owner, const wchar_t* Text, const wchar_t* Caption, UINT Type) {
        return ::MessageBoxW(Owner, Text, Caption, Type);
      }),
      fFeed(fStore, fStatus, fPending,
            {[this] { ::PostMessageW(fWindow, kDrainMessage, 0, 0); }, [this] { ShowProgress(); },
             [this] { fList->Refresh(); }, [this] { ProcessPendingMessages(); }},
            kUnthreadedPace),
      fFindFile(std::make_unique<TFindFileW>(nullptr, std::move(Files))) {
  BindEvents();
}

void TMainWindow::BindEvents() {
  fFindFile->SetOnSearchBegin([this](TFindFileW&) { SearchBegin(); });
  fFindFile->SetOnSearchFinish([this](TFindFileW&) { SearchFinish(); });
  fFindFile->SetOnFolderChange([this](TFindFileW&, const std::u16string& Folder, TFolderIgnore&) {
    fFeed.FolderEntered(Folder);
  });
  fFindFile->SetOnFileMatch([this](TFindFileW&, const TFileDetails& FileInfo) {
    fFeed.FileMatched(FileInfo.Location, FileInfo.Name, FileInfo.Attributes, FileInfo.Size,
                      FileInfo.ModifiedTime);
  });
  fFindFile->SetOnFolderUnreadable(
      [this](TFindFileW& Sender, const std::u16string& Folder, int Error) {
        fFeed.FolderUnreadable(Folder, Sender.CurrentLevel(), Error);
      });
  fFindFile->SetOnReading([this](TFindFileW&) { fFeed.Reading(); });
  fFindFile->SetOnEntryUnreadable([this](TFindFileW&, std::u16string_view, std::u16string_view,
                                         int) { fFeed.EntryUnreadable(); });
  // On the worker: the error box is shown by the window's thread while the worker waits, so
  // that the search ends only once the user has read it.
  fFindFile->SetErrorReport([this](const std::string& ClassName, const std::string& Message) {
    auto text = std::make_unique<std::wstring>(Widen(ClassName + ": " + Message));
    fErrorHold.Hold([&] {
      HWND window = fWindow;
      if (window &&
          ::PostMessageW(window, kWorkerErrorMessage, 0, reinterpret_cast<LPARAM>(text.get())))
        text.release();
      else
        fErrorHold.Release();
    });
  });
}

void TMainWindow::FindButtonClick() {
  if (fFindFile->Busy()) return;
  const TControlLookup lookup = [this](int Id) { return Control(Id); };
  const TFormValues form = ReadForm(lookup);
  std::optional<std::u16string> problem = SizeTextProblem(lookup);
  if (!problem) problem = FormProblem(form);
  if (problem) {
    Ask(WideString(*problem).c_str(), L"Warning", MB_OK | MB_ICONWARNING);
    return;
  }
  FillCriteria(RequestFromForm(form), *fFindFile);
  try {
    fFindFile->Execute();
  } catch (const std::exception& Error) {
    // The search has already ended and the window is idle again.
    const std::wstring text = Widen(ExceptionClassName(Error) + ": " + Error.what());
    Ask(text.c_str(), ErrorCaption().c_str(), MB_OK | MB_ICONERROR);
  } catch (...) {
    Ask(L"Unknown error", ErrorCaption().c_str(), MB_OK | MB_ICONERROR);
  }
  if (fCloseRequested && !fFindFile->Busy()) Close();
}

void TMainWindow::SearchBegin() {
  // Read here, before any worker exists: the worker's handlers never reach for the component.
  fFeed.Begin(fFindFile->Threaded());
  fStatus.Begin();
  fSortedColumn = -1;
  fList->ShowSortArrow(-1, false);
  fList->Clear();
  // The focus is never left on nothing: from Find (or Threaded), which are disabled now, it
  // goes to Stop, so that Esc, Tab and Enter keep working.
  ::EnableWindow(Control(idStopButton), TRUE);
  HWND focus = ::GetFocus();
  if (focus == Control(idFindButton) || focus == Control(idThreaded))
    ::SetFocus(Control(idStopButton));
  if (fSavedFocus == Control(idFindButton) || fSavedFocus == Control(idThreaded))
    fSavedFocus = Control(idStopButton);
  ::EnableWindow(Control(idFindButton), FALSE);
  ::EnableWindow(Control(idThreaded), FALSE);
  ::ShowWindow(Control(idProgressPanel), SW_SHOWNA);
  ::SetTimer(fWindow, kProgressTimer, 100, nullptr);
  fStartTime = TickCount();
}

void TMainWindow::ProcessPendingMessages() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // For the loop that runs the window, once the search is over.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (PreTranslate(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

void TMainWindow::DrainPending() {
  if (!fFeed.Drain()) return;
  fList->Refresh();
  ShowProgress();
}

void TMainWindow::ShowProgress() {
  // After Stop the cancelling message stays until the search has ended; before the first
  // folder the last search's summary stays.
  if (fFindFile->Aborted() || fStatus.Folders() == 0) return;
  SetStatus(fStatus.RunningText(fStore.Count()));
}

void TMainWindow::SearchFinish() {
  if (!fWindow) return;  // the window has closed; the component ends its last search
  // Everything the worker reported is in the list before the rows are counted.
  DrainPending();
  fList->Refresh();
  SetStatus(
      fStatus.FinishText(fTexts, fStore.Count(), TickCount() - fStartTime, fFindFile->Aborted()));
  ::KillTimer(fWindow, kProgressTimer);
  ::ShowWindow(Control(idProgressPanel), SW_HIDE);
  ::EnableWindow(Control(idThreaded), TRUE);
  // Focus leaves Stop before it is disabled, so that the keyboard is not lost.
  ::EnableWindow(Control(idFindButton), TRUE);
  if (::GetFocus() == Control(idStopButton)) ::SetFocus(Control(idFindButton));
  if (fSavedFocus == Control(idStopButton)) fSavedFocus = Control(idFindButton);
  ::EnableWindow(Control(idStopButton), FALSE);
}

void TMainWindow::StopButtonClick() {
  fFindFile->Abort();
  SetStatus(kCancellingText);
}

void TMainWindow::FoundFilesColumnClick(int Column) {
  if (fFindFile->Busy()) {
    Ask(L"Cannot sort the list while a search is in progress.", L"Warning", MB_OK | MB_ICONWARNING);
    return;
  }
  if (Column == fSortedColumn) {
    fDescending = !fDescending;
  } else {
    fSortedColumn = Column;
    fDescending = false;
  }
  fList->SortBy(fSortedColumn, fDescending);
}

void TMainWindow::ShowWorkerError(std::unique_ptr<std::wstring> Text) {
  Ask(Text->c_str(), ErrorCaption().c_str(), MB_OK | MB_ICONERROR);
  fErrorHold.Release();
}

std::u16string TMainWindow::StatusText() const {
  return fStatusText.Text();
}

void TMainWindow::SetStatus(std::u16string_view Text) {
  fStatusText.Set(Text, fStatus.StatusTip(Text));
}

void TMainWindow::StatusBarClick() {
  // A message box grows with its text: a few dozen lines, the count of the rest.
  constexpr std::size_t kBoxLines = 30;
  const std::u16string list = fStatus.UnreadableList(kBoxLines);
  if (!list.empty())
    fMessageBox(fWindow, WideString(list).c_str(), WideString(kUnreadableListTitle).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

void TMainWindow::Close() {
  // Closing is never refused: a running search is asked to stop. An unthreaded one unwinds
  // first (its walk runs below this call), then the window goes.
  if (fFindFile->Busy()) {
    fFindFile->Abort();
    if (!fFeed.Threaded()) {
      fCloseRequested = true;
      return;
    }
  }
  fCloseRequested = false;
  SaveSettings();
  // A worker held for its error box is let go: no box will be shown any more.
  fErrorHold.Close();
  ::DestroyWindow(fWindow);
}

}  // namespace vindrel::ui::win32
