// What the program's resources and the window share: the icon's number.
#pragma once

namespace vindrel::ui::win32 {

inline constexpr int kIconResource = 1;

}  // namespace vindrel::ui::win32
