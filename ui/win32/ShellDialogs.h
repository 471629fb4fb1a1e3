// The folder picker behind "..." and the save dialog of Export Results.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace vindrel::ui::win32 {

// What a folder chosen in the picker puts into Location: its path ending with the delimiter.
// Nothing for a folder whose name holds ';', which Location would split into other folders.
std::optional<std::wstring> LocationFromBrowse(std::wstring_view Folder);

// The folder-browse dialog: the whole tree, file-system folders only, resizable, no "Make New
// Folder" button (the finder changes nothing), starting at `Start` when it names a folder.
// The chosen folder's path as the shell gives it, or nothing when cancelled.
std::optional<std::wstring> BrowseForFolder(HWND Owner, std::wstring_view Instruction,
                                            std::wstring_view Start);

// The user's Documents folder, or empty when the shell knows none.
std::wstring DocumentsFolder();

// Where the save dialog starts: the folder of the last export while it still exists, else
// Documents.
std::wstring ExportStartFolder(std::wstring_view LastExportFolder);

// The save dialog for a CSV file, starting in `Folder` with `SuggestedName`; asks before
// replacing a file. The chosen path, or nothing when cancelled (COM must be initialised).
std::optional<std::wstring> ChooseCsvFile(HWND Owner, std::wstring_view Folder,
                                          std::wstring_view SuggestedName);

}  // namespace vindrel::ui::win32
