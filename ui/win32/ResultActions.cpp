// What the user does with the rows: open them, show them in the file browser, copy their
// paths, export them as CSV, drag them out; and the folder picker of the "..." button.
#include "ui/win32/Win.h"

#include <commctrl.h>
#include <shlobj.h>

#include <map>

#include "platform/Paths.h"
#include "ui/CsvExport.h"
#include "ui/Keys.h"
#include "ui/OpenFailure.h"
#include "ui/Places.h"
#include "ui/win32/Clipboard.h"
#include "ui/win32/DragOut.h"
#include "ui/win32/ExportCsv.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/Text.h"

namespace vindrel::ui::win32 {

std::vector<std::wstring> TMainWindow::SelectedPaths() const {
  std::vector<std::wstring> paths;
  // The list's row numbers serve directly as indexes into fStore.
  for (int row : fList->SelectedRows()) paths.push_back(WideString(fStore.FullPath(row)));
  return paths;
}

HMENU TMainWindow::MakePopupMenu() const {
  // Without a selection the row items are greyed, not left out, so the menu keeps the same entries
  // in the same places.
  const bool selected = !fList->SelectedRows().empty();
  HMENU menu = ::CreatePopupMenu();
  const UINT rowItem = MF_STRING | (selected ? MF_ENABLED : MF_GRAYED);
  ::AppendMenuW(menu, rowItem, idOpenFileItem, L"&Open");
  ::AppendMenuW(menu, rowItem, idOpenFileLocationItem, L"Open File &Location");
  ::AppendMenuW(menu, rowItem, idCopyPathItem, L"&Copy Path\tCtrl+C");
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu, MF_STRING | (fStore.Count() > 0 ? MF_ENABLED : MF_GRAYED),
                idExportResultsItem, L"&Export Results...");
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu, MF_STRING | (fStatus.Unreadable() > 0 ? MF_ENABLED : MF_GRAYED),
                idUnreadableFoldersItem, WideString(kUnreadableListItem).c_str());
  ::SetMenuDefaultItem(menu, idOpenFileItem, FALSE);  // shown in bold, as a double-click does
  return menu;
}

void TMainWindow::ShowPopupMenu(POINT ScreenPoint) {
  HMENU menu = MakePopupMenu();
  // TPM_RETURNCMD makes the call return the chosen identifier instead of sending WM_COMMAND, or 0
  // when the menu is dismissed. The menu can therefore be destroyed before its command runs.
  const int chosen = static_cast<int>(::TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, ScreenPoint.x, ScreenPoint.y, 0, fWindow, nullptr));
  ::DestroyMenu(menu);
  if (chosen != 0) Command(chosen, 0, nullptr);
}

void TMainWindow::ContextMenu(HWND From, LPARAM Where) {
  if (From != Control(idFoundFiles)) return;
  // The casts to short keep the sign, as monitors left of or above the primary one have negative
  // coordinates: 0xFFF6 must become -10, not 65526.
  POINT point{static_cast<short>(LOWORD(Where)), static_cast<short>(HIWORD(Where))};
  if (Where == -1) {
    // From the keyboard (Shift+F10, the menu key): at the focused row, or the list's corner.
    RECT r{};
    const int row = fList->FocusedRow();
    if (row < 0 || !ListView_GetItemRect(From, row, &r, LVIR_LABEL)) ::GetClientRect(From, &r);
    // A label with left 4 and bottom 60 gives (12, 60) in the list's coordinates, so the menu
    // opens below the row. ClientToScreen then makes the screen point that ShowPopupMenu expects.
    point = {r.left + 8, r.bottom};
    ::ClientToScreen(From, &point);
  }
  ShowPopupMenu(point);
}

void TMainWindow::OpenFileItemClick() {
  // Taken once, so the count in the question is the number of rows the loop below goes through.
  const std::vector<int> rows = fList->SelectedRows();
  if (rows.empty()) return;
  const int count = static_cast<int>(rows.size());
  // The question is put only when the count calls for it; any answer but Yes opens nothing.
  if (OpenNeedsConfirmation(count) && Ask(WideString(OpenConfirmationText(count)).c_str(), L"Open",
                                          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  for (int row : rows) {
    const std::wstring path = WideString(fStore.FullPath(row));
    // Open returns a reason only on failure; an empty optional means the file was opened.
    if (const std::optional<std::wstring> reason = fShell->Open(path)) {
      // Said once: the rows after a failure are left unopened rather than failing box by box.
      Ask(WideString(OpenFailedText(Utf16(path), Utf16(*reason))).c_str(), L"Open",
          MB_OK | MB_ICONERROR);
      return;
    }
  }
}

// A single row is shown by its full path, while several are grouped by folder first. With no
// selection the map stays empty and nothing happens.
void TMainWindow::OpenFileLocationItemClick() {
  const std::vector<int> rows = fList->SelectedRows();
  if (rows.size() == 1) {
    fShell->ShowSelected(WideString(fStore.FullPath(rows[0])));
    return;
  }
  // One browser window per folder, with that folder's rows selected.
  std::map<std::wstring, std::vector<std::wstring>> byFolder;
  // Rows 1.txt in A, 2.txt in B and 3.txt in A make two calls: A with 1.txt and 3.txt, then B with
  // 2.txt.
  for (int row : rows)
    byFolder[WideString(fStore.Location(row))].push_back(WideString(fStore.Name(row)));
  for (const auto& [folder, names] : byFolder) fShell->ShowSelectedInFolder(folder, names);
}

void TMainWindow::CopyPathItemClick() {
  const std::vector<std::wstring> paths = SelectedPaths();
  // As text, one path a line, and as files for pasting into a file browser: both or neither.
  if (paths.empty() || CopyPathsToClipboard(fWindow, paths)) return;
  Ask(L"The paths could not be put on the clipboard: another program holds it.", L"Copy Path",
      MB_OK | MB_ICONERROR);
}

void TMainWindow::DragRows() {
  const std::vector<std::wstring> paths = SelectedPaths();
  if (paths.empty()) return;
  // The object returned by MakePathDataObject is held until the statement ends, so it lasts
  // through the whole DragOut call.
  fShell->DragOut(*MakePathDataObject(paths));
}

void TMainWindow::ExportResultsItemClick() {
  const std::u16string suggestion = ExportSuggestion(
      fLastExportFolder, WindowText(Control(idLocation)), platform::HomeDirectory(), u'\\');
  // Modal saves the focus before the dialog takes it; an empty result means the user cancelled.
  const auto path = Modal([&] { return fShell->PickSaveFile(fWindow, WideString(suggestion)); });
  if (!path) return;
  // SaveCsv hands the sink to the callback, which writes the rows through it. An empty string back
  // means success; otherwise it is the text to show.
  const std::wstring problem = SaveCsv(*path, [this](const platform::win32::TByteSink& Sink) {
    return WriteResultsCsv(fStore, Sink);
  });
  if (!problem.empty()) {
    Ask(problem.c_str(), L"Export Results", MB_OK | MB_ICONERROR);
    return;
  }
  // Remembered only after a successful export, so a cancelled or failed one leaves the next
  // suggestion unchanged.
  fLastExportFolder = FolderOf(Utf16(*path));
  SetStatus(ExportDoneText(fStore.Count(), Utf16(*path)));
}

void TMainWindow::SpeedButton1Click() {
  const std::u16string start =
      FirstLocationFolder(WindowText(Control(idLocation)), platform::HomeDirectory());
  const auto chosen = Modal([&] { return fShell->PickFolder(fWindow, WideString(start)); });
  // The check for an empty path also keeps folder.back() below valid.
  if (!chosen || chosen->empty()) return;
  std::wstring folder = *chosen;
  if (const std::optional<std::u16string> problem = PickedFolderProblem(Utf16(folder))) {
    Ask(WideString(*problem).c_str(), L"Select a directory", MB_OK | MB_ICONWARNING);
    return;
  }
  if (folder.back() != L'\\') folder += L'\\';
  ::SetWindowTextW(Control(idLocation), folder.c_str());
}

void TMainWindow::SelectAllRows() {
  // Index -1 applies the change to every row in one message; the mask limits it to the selection,
  // so the focused row stays the same.
  ListView_SetItemState(Control(idFoundFiles), -1, LVIS_SELECTED, LVIS_SELECTED);
}

}  // namespace vindrel::ui::win32
