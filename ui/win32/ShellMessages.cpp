// MessageBoxW with the program's captions.
#include "ui/win32/ShellMessages.h"

#include <string>

namespace vindrel::ui::win32 {

namespace {

constexpr wchar_t kProgram[] = L"Vindrel";

int Box(HWND Owner, std::wstring_view Title, std::wstring_view Text, UINT Style) {
  // A view need not end in a null, which MessageBoxW requires, so both texts are copied for the
  // length of the call.
  const std::wstring title(Title), text(Text);
  return MessageBoxW(Owner, text.c_str(), title.c_str(), Style | MB_SETFOREGROUND);
}

}  // namespace

void ShowError(HWND Owner, std::wstring_view Title, std::wstring_view Text) {
  // An empty title falls back to the program's name.
  Box(Owner, Title.empty() ? kProgram : Title, Text, MB_OK | MB_ICONERROR);
}

void ShowWarning(HWND Owner, std::wstring_view Text) {
  Box(Owner, kProgram, Text, MB_OK | MB_ICONWARNING);
}

bool AskYesNo(HWND Owner, std::wstring_view Text) {
  // Only IDYES counts as consent: a box that fails to open returns 0, which reads as No.
  return Box(Owner, kProgram, Text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace vindrel::ui::win32
