/*
 * Copies window texts out to UTF-16 strings and back in through the wide Win32 calls.
 */
#include "ui/win32/Text.h"

namespace vindrel::ui::win32 {

std::u16string WindowText(HWND Window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(Window)) + 1, L'\0');
  // The reported length can exceed the real one, so the count copied, without its terminator, sets
  // the size.
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(Window, text.data(), static_cast<int>(text.size()))));
  return std::u16string(Utf16(text));
}

void SetWindowText(HWND Window, std::u16string_view Text) {
  ::SetWindowTextW(Window, WideString(Text).c_str());
}

}  // namespace vindrel::ui::win32
