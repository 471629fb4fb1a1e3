// Export Results: the save dialog, then the file written whole or not at all.
#pragma once

#include "platform/win32/SaveFile.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace vindrel::ui::win32 {

// The name the save dialog suggests.
inline constexpr wchar_t kExportName[] = L"results.csv";

// Writes the CSV through `Fill` to `Path`; on failure shows the error box and returns false.
bool SaveCsv(HWND Owner, const std::wstring& Path, const platform::win32::TFileFill& Fill);

// Asks where to save (starting in the last export's folder, else Documents), then SaveCsv.
// The written file's path, or nothing when the user cancelled or the file could not be
// written (the user has been told).
std::optional<std::wstring> ExportResults(HWND Owner, std::wstring_view LastExportFolder,
                                          const platform::win32::TFileFill& Fill);

// The folder part of an exported file's path, for the next export to start in.
std::wstring ExportFolderOf(std::wstring_view FilePath);

}  // namespace vindrel::ui::win32
