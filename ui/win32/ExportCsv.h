// Export Results: the file written whole or not at all, and where the next export starts.
#pragma once

#include "platform/win32/SaveFile.h"

#include <string>
#include <string_view>

namespace vindrel::ui::win32 {

// The name the save dialog suggests.
inline constexpr wchar_t kExportName[] = L"results.csv";

// Writes the CSV through `Fill` to `Path`. Empty on success, else the message for the user's
// error box, naming the file and the system's reason.
std::wstring SaveCsv(const std::wstring& Path, const platform::win32::TFileFill& Fill);

// The folder part of an exported file's path, for the next export to start in.
std::wstring ExportFolderOf(std::wstring_view FilePath);

}  // namespace vindrel::ui::win32
