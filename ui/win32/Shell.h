// What the window asks of the Windows shell and its common dialogs, behind one interface so
// that checks can stand in for it.
#pragma once

#include "ui/win32/Win.h"

#include <objidl.h>

#include <optional>
#include <string>
#include <vector>

namespace vindrel::ui::win32 {

class TShell {
 public:
  virtual ~TShell() = default;
  // Opens the entry at `Path` (a file or a folder) as a double-click in the file browser
  // would; the system's reason when that fails, else nothing.
  virtual std::optional<std::wstring> Open(const std::wstring& Path);
  // One entry shown selected in a new file browser window (explorer.exe /n,/select,"path").
  virtual void ShowSelected(const std::wstring& Path);
  // Several entries of one folder shown selected in one browser window.
  virtual void ShowSelectedInFolder(const std::wstring& Folder,
                                    const std::vector<std::wstring>& Names);
  // The folder picker (no "New Folder" button), opened at `Start`; nothing when cancelled.
  virtual std::optional<std::wstring> PickFolder(HWND Owner, const std::wstring& Start);
  // The save dialog for a CSV file, proposing `Suggestion` (a full path); nothing when
  // cancelled.
  virtual std::optional<std::wstring> PickSaveFile(HWND Owner, const std::wstring& Suggestion);
  // Drags `Data` out of the window until the drop or the cancel (a modal loop of its own).
  virtual void DragOut(IDataObject& Data);
};

}  // namespace vindrel::ui::win32
