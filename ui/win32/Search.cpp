// Find and Stop: the form becomes a request, the component's events become rows and status
// texts, on the window's thread in both modes.
#include "ui/win32/Win.h"

#include <commctrl.h>

#include <cwchar>
#include <exception>

#include "engine/Persistent.h"
#include "engine/SearchRequest.h"
#include "ui/AppInfo.h"
#include "ui/SearchStatus.h"
#include "ui/TickCount.h"
#include "ui/win32/FormControls.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/Text.h"

namespace vindrel::ui::win32 {

namespace {

// An unthreaded search lets the window handle its messages at most this often: often enough
// for Stop, the timer and repaints, rarely enough that a fast walk is not slowed by them.
constexpr ULONGLONG kUnthreadedMessageIntervalMs = 15;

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
      fFindFile(std::make_unique<TFindFileW>(nullptr, std::move(Files))) {
  BindEvents();
}

void TMainWindow::BindEvents() {
  fFindFile->SetOnSearchBegin([this](TFindFileW&) { SearchBegin(); });
  fFindFile->SetOnSearchFinish([this](TFindFileW&) { SearchFinish(); });
  fFindFile->SetOnFolderChange([this](TFindFileW&, const std::u16string& Folder, TFolderIgnore&) {
    FindFileFolderChange(Folder);
  });
  fFindFile->SetOnFileMatch(
      [this](TFindFileW&, const TFileDetails& FileInfo) { FindFileFileMatch(FileInfo); });
  fFindFile->SetOnFolderUnreadable([this](TFindFileW& Sender, const std::u16string& Folder) {
    // Asked here, on the walking thread, while the folder is as the walk found it.
    const bool named = Sender.CurrentLevel() <= 1;
    const std::u16string reason = named ? UnreadableReason(Folder) : std::u16string();
    if (fSearchThreaded) {
      if (fPending.AddUnreadable(Folder, named, reason))
        ::PostMessageW(fWindow, kDrainMessage, 0, 0);
      return;
    }
    fStatus.FolderUnreadable(Folder, named, reason);
  });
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
  const TFormValues form = ReadForm([this](int Id) { return Control(Id); });
  if (const std::optional<std::u16string> problem = FormProblem(form)) {
    fMessageBox(fWindow, WideString(*problem).c_str(), L"Warning", MB_OK | MB_ICONWARNING);
    return;
  }
  FillCriteria(RequestFromForm(form), *fFindFile);
  try {
    fFindFile->Execute();
  } catch (const std::exception& Error) {
    // The search has already ended and the window is idle again.
    const std::wstring text = Widen(ExceptionClassName(Error) + ": " + Error.what());
    fMessageBox(fWindow, text.c_str(), ErrorCaption().c_str(), MB_OK | MB_ICONERROR);
  } catch (...) {
    fMessageBox(fWindow, L"Unknown error", ErrorCaption().c_str(), MB_OK | MB_ICONERROR);
  }
  if (fCloseRequested && !fFindFile->Busy()) Close();
}

void TMainWindow::SearchBegin() {
  // Read here, before any worker exists: the worker's handlers never reach for the component.
  fSearchThreaded = fFindFile->Threaded();
  fStatus.Begin();
  fSortedColumn = -1;
  fList->ShowSortArrow(-1, false);
  fList->Clear();
  fDrained.Clear();
  ::EnableWindow(Control(idFindButton), FALSE);
  ::EnableWindow(Control(idStopButton), TRUE);
  ::EnableWindow(Control(idThreaded), FALSE);
  ::ShowWindow(Control(idProgressPanel), SW_SHOWNA);
  ::SetTimer(fWindow, kProgressTimer, 100, nullptr);
  fLastMessagesTick = 0;
  fStartTime = TickCount();
}

void TMainWindow::FindFileFolderChange(const std::u16string& Folder) {
  if (fSearchThreaded) {
    if (fPending.AddFolder(Folder)) ::PostMessageW(fWindow, kDrainMessage, 0, 0);
    return;
  }
  fStatus.FolderEntered(Folder);
  ShowProgress();
  ProcessPendingMessages();
}

void TMainWindow::FindFileFileMatch(const TFileDetails& FileInfo) {
  if (fSearchThreaded) {
    if (fPending.AddMatch(FileInfo.Location, FileInfo.Name, FileInfo.Attributes, FileInfo.Size,
                          FileInfo.ModifiedTime))
      ::PostMessageW(fWindow, kDrainMessage, 0, 0);
    return;
  }
  fStore.Append(FileInfo.Location, FileInfo.Name, FileInfo.Attributes, FileInfo.Size,
                FileInfo.ModifiedTime);
  ProcessPendingMessages();
}

void TMainWindow::ProcessPendingMessages() {
  const ULONGLONG now = ::GetTickCount64();
  if (fLastMessagesTick != 0 && now - fLastMessagesTick < kUnthreadedMessageIntervalMs) return;
  fList->Refresh();
  ShowProgress();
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
  fLastMessagesTick = ::GetTickCount64();
}

void TMainWindow::DrainPending() {
  fPending.Take(fDrained);
  if (fDrained.Empty()) return;
  fStatus.FoldersEntered(fDrained.folders, fDrained.lastFolder);
  for (const TResultBatch::Unreadable& u : fDrained.unreadable)
    fStatus.FolderUnreadable(u.folder, u.named, u.reason);
  for (const TResultBatch::Match& m : fDrained.matches)
    fStore.Append(fDrained.Location(m), fDrained.Name(m), m.attributes, m.size, m.modified);
  fDrained.Clear();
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
  if (::GetFocus() == Control(idStopButton)) ::SetFocus(Control(idFindButton));
  ::EnableWindow(Control(idStopButton), FALSE);
  ::EnableWindow(Control(idFindButton), TRUE);
}

void TMainWindow::StopButtonClick() {
  fFindFile->Abort();
  SetStatus(kCancellingText);
}

void TMainWindow::FoundFilesColumnClick(int Column) {
  if (fFindFile->Busy()) {
    fMessageBox(fWindow, L"Cannot sort the list while a search is in progress.", L"Warning",
                MB_OK | MB_ICONWARNING);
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
  fMessageBox(fWindow, Text->c_str(), ErrorCaption().c_str(), MB_OK | MB_ICONERROR);
  fErrorHold.Release();
}

std::u16string TMainWindow::StatusText() const {
  // A status text is one line: a folder's path or the summary.
  std::wstring text(32768, L'\0');
  ::SendMessageW(fStatusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::wcslen(text.c_str()));
  return std::u16string(Utf16(text));
}

void TMainWindow::SetStatus(std::u16string_view Text) {
  ::SendMessageW(fStatusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(WideString(Text).c_str()));
}

void TMainWindow::Close() {
  // Closing is never refused: a running search is asked to stop. An unthreaded one unwinds
  // first (its walk runs below this call), then the window goes.
  if (fFindFile->Busy()) {
    fFindFile->Abort();
    if (!fSearchThreaded) {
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
