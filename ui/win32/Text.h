// Window texts as the core's UTF-16 strings: on Windows wchar_t is one UTF-16 unit.
#pragma once

#include "ui/win32/Win.h"

#include <string>
#include <string_view>

namespace vindrel::ui::win32 {

inline std::wstring_view Wide(std::u16string_view Text) {
  return {reinterpret_cast<const wchar_t*>(Text.data()), Text.size()};
}
inline std::wstring WideString(std::u16string_view Text) {
  return std::wstring(Wide(Text));
}
inline std::u16string_view Utf16(std::wstring_view Text) {
  return {reinterpret_cast<const char16_t*>(Text.data()), Text.size()};
}

// A control's whole text.
std::u16string WindowText(HWND Window);
void SetWindowText(HWND Window, std::u16string_view Text);

}  // namespace vindrel::ui::win32
