// What the window does with its results: the list's popup menu and its commands (Open, Open
// File Location, Copy Path, Export Results), double-click, drag out, and the folder picker.
#include "ui/win32/MainWindow.h"

#include <commctrl.h>

#include "ui/CsvExport.h"
#include "ui/win32/Clipboard.h"
#include "ui/win32/DragOut.h"
#include "ui/win32/ExportCsv.h"
#include "ui/win32/ResultMenu.h"
#include "ui/win32/ShellActions.h"
#include "ui/win32/ShellDialogs.h"
#include "ui/win32/Text.h"

namespace vindrel::ui::win32 {

namespace {

constexpr wchar_t kCaption[] = L"Vindrel";

}  // namespace

TPaths TMainWindow::SelectedPaths() const {
  TPaths paths;
  for (const int row : fList->SelectedRows()) paths.push_back(WideString(fStore.FullPath(row)));
  return paths;
}

void TMainWindow::FoundFilesContextMenu(LPARAM Position) {
  HWND list = Control(idFoundFiles);
  const bool selected = ListView_GetSelectedCount(list) > 0;
  const POINT at = ResultMenuPoint(list, Position);
  switch (ShowResultMenu(fWindow, at, selected, fStore.Count() > 0)) {
    case TResultCommand::Open:
      OpenFileItemClick();
      break;
    case TResultCommand::OpenFileLocation:
      OpenFileLocationItemClick();
      break;
    case TResultCommand::CopyPath:
      CopyPathItemClick();
      break;
    case TResultCommand::ExportResults:
      ExportResultsItemClick();
      break;
    case TResultCommand::None:
      break;
  }
}

void TMainWindow::OpenFileItemClick() {
  OpenPaths(fWindow, SelectedPaths(), [this](const std::wstring& Question) {
    return fMessageBox(fWindow, Question.c_str(), kCaption,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
  });
}

void TMainWindow::OpenFileLocationItemClick() {
  ShowInFileBrowser(fWindow, SelectedPaths());
}

void TMainWindow::CopyPathItemClick() {
  const TPaths paths = SelectedPaths();
  if (paths.empty() || CopyPathsToClipboard(fWindow, paths)) return;
  fMessageBox(fWindow, L"The paths could not be put on the clipboard: another program holds it.",
              kCaption, MB_OK | MB_ICONERROR);
}

void TMainWindow::ExportResultsItemClick() {
  const std::optional<std::wstring> path =
      ChooseCsvFile(fWindow, ExportStartFolder(fLastExportFolder), kExportName);
  if (path) ExportResultsTo(*path);
}

bool TMainWindow::ExportResultsTo(const std::wstring& Path) {
  const std::wstring problem = SaveCsv(Path, [this](const platform::win32::TByteSink& Sink) {
    return WriteResultsCsv(fStore, Sink);
  });
  if (!problem.empty()) {
    fMessageBox(fWindow, problem.c_str(), kCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  fLastExportFolder = ExportFolderOf(Path);
  const std::string rows = std::to_string(fStore.Count());
  SetStatus(std::u16string(rows.begin(), rows.end()) + u" row(s) exported to " +
            std::u16string(Utf16(Path)));
  return true;
}

void TMainWindow::FoundFilesBeginDrag() {
  DragOutPaths(SelectedPaths());
}

void TMainWindow::SpeedButton1Click() {
  HWND location = Control(idLocation);
  const std::optional<std::wstring> folder = BrowseForFolder(
      fWindow, L"Select a directory", BrowseStartFolder(Wide(WindowText(location))));
  if (!folder) return;
  const std::optional<std::wstring> text = LocationFromBrowse(*folder);
  if (!text) {
    const std::wstring message = L"The folder " + *folder +
                                 L" cannot be put into Location: ';' in its name separates "
                                 L"folders there. Location is left as it was.";
    fMessageBox(fWindow, message.c_str(), kCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  SetWindowText(location, Utf16(*text));
}

}  // namespace vindrel::ui::win32
