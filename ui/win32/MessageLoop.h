// The window's message loops: the program's, and one that runs until something holds (for
// pictures and checks that drive the window by its messages).
#pragma once

#include "ui/win32/Win.h"

#include <algorithm>
#include <functional>

namespace vindrel::ui::win32 {

class TMainWindow;

// Until WM_QUIT; returns its exit code.
int RunMessageLoop(TMainWindow& Window);
// Handles messages until `Done` holds (true) or `TimeoutMs` pass (false). A WM_QUIT met on the
// way is put back for the program's loop.
bool RunMessagesUntil(TMainWindow& Window, const std::function<bool()>& Done, DWORD TimeoutMs);

}  // namespace vindrel::ui::win32
