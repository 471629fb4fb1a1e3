// The window's message boxes: errors, warnings and yes-or-no questions, modal to the window.
#pragma once

#include <windows.h>

#include <string_view>

namespace vindrel::ui::win32 {

void ShowError(HWND Owner, std::wstring_view Title, std::wstring_view Text);
void ShowWarning(HWND Owner, std::wstring_view Text);
// True when the user answers Yes; No is the default button.
bool AskYesNo(HWND Owner, std::wstring_view Text);

}  // namespace vindrel::ui::win32
