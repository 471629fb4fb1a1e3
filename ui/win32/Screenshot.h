// Pictures of the window as the screen shows it, saved as PNG files.
#pragma once

#include "ui/win32/Win.h"

#include <string>

namespace vindrel::ui::win32 {

// Saves what the screen shows of `Window` (frame included) to `Path`; false when it cannot.
bool SaveWindowPicture(HWND Window, const std::wstring& Path);

// The file of page `Page` (0-based): `Path` itself for the first, "stem-2.png" and on after.
std::wstring PagePicturePath(const std::wstring& Path, int Page);

}  // namespace vindrel::ui::win32
