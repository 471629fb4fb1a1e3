// The folder picker behind "..." and the save dialog of Export Results.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace vindrel::ui::win32 {

// The folder-browse dialog: the whole tree, file-system folders only, resizable, no "Make New
// Folder" button (the finder changes nothing), starting at `Start` when it names a folder.
// The chosen folder's path as the shell gives it, or nothing when cancelled.
std::optional<std::wstring> BrowseForFolder(HWND Owner, std::wstring_view Instruction,
                                            std::wstring_view Start);

// The save dialog for a CSV file, proposing `Suggestion` (its folder and its name); asks before
// replacing a file. The chosen path, or nothing when cancelled (COM must be initialised).
std::optional<std::wstring> ChooseCsvFile(HWND Owner, std::wstring_view Suggestion);

}  // namespace vindrel::ui::win32
