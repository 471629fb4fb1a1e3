// Open and Open File Location for the selected rows, through the Windows shell.
#pragma once

#include "ui/win32/PathData.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vindrel::ui::win32 {

// Opening more rows than this at once asks first: Ctrl+A and Open must not start a program for
// every file found.
inline constexpr std::size_t kOpenWithoutAsking = 10;
constexpr bool OpenAsksFirst(std::size_t Rows) {
  return Rows > kOpenWithoutAsking;
}

// The question asked before opening `Rows` rows.
std::wstring OpenManyQuestion(std::size_t Rows);

// Asks the user a yes-or-no question; true for yes.
using TAsk = std::function<bool(const std::wstring& Question)>;

// Opens each path with the program associated with it (a folder in the file browser), once
// `Ask` has agreed when OpenAsksFirst. False when the user declined.
bool OpenPaths(HWND Owner, const TPaths& Paths, const TAsk& Ask);

// The file browser's parameters that open a new window on the entry's folder with the entry
// selected: /n,/select,"path". Empty for a path that cannot be quoted (holds a double quote,
// which no Windows name does). A folder's trailing delimiter is dropped (a drive's root keeps
// it), so that the folder is shown selected in its parent rather than opened.
std::wstring ExplorerSelectArguments(std::wstring_view Path);

// The paths grouped by the folder that holds them, folders in the order they first appear.
// The folder keeps its trailing delimiter only when it is a root ("C:\").
using TFolderGroups = std::vector<std::pair<std::wstring, TPaths>>;
TFolderGroups GroupByFolder(const TPaths& Paths);

// One path: explorer.exe with ExplorerSelectArguments. Several: one file-browser window per
// folder with all of its entries selected (SHOpenFolderAndSelectItems; COM must be initialised
// on this thread).
void ShowInFileBrowser(HWND Owner, const TPaths& Paths);

}  // namespace vindrel::ui::win32
