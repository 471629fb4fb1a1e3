// The dots per inch of a window's monitor, from the system's per-monitor functions where it
// has them (Windows 10 on), else the system's setting.
#pragma once

#include "ui/win32/Win.h"

namespace vindrel::ui::win32 {

UINT WindowDpi(HWND Window);
// A frame around a client rectangle at `Dpi`.
void AdjustFrameForDpi(RECT& Rect, DWORD Style, DWORD ExStyle, UINT Dpi);

}  // namespace vindrel::ui::win32
