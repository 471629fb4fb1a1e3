// What the program's resources and the window share: the icon's number and the captions.
#pragma once

namespace vindrel::ui::win32 {

inline constexpr int kIconResource = 1;

// The product, its maker's address and one space.
inline constexpr wchar_t kWindowCaption[] = L"Vindrel utility || https://vindrel.example.org ";

}  // namespace vindrel::ui::win32
