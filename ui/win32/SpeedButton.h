// A push button that never takes the keyboard focus, as a tool bar's: a click presses it and
// leaves the focus on the control that had it.
#pragma once

#include "ui/win32/Win.h"

namespace vindrel::ui::win32 {

// Makes `Button` (a BS_PUSHBUTTON) press and notify its parent without taking the focus; a
// BM_CLICK still clicks it.
void KeepFocusOff(HWND Button);

}  // namespace vindrel::ui::win32
