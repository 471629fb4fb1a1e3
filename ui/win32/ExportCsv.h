// Export Results: the CSV file written whole or not at all.
#pragma once

#include "platform/win32/SaveFile.h"

#include <string>

namespace vindrel::ui::win32 {

// Writes the CSV through `Fill` to `Path`. Empty on success, else the message for the user's
// error box, naming the file and the system's reason.
std::wstring SaveCsv(const std::wstring& Path, const platform::win32::TFileFill& Fill);

}  // namespace vindrel::ui::win32
