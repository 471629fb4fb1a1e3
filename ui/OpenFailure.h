// What the window says when a result cannot be opened: a double-click never fails unseen.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::ui {

// `Reason` is the system's words for the failure (may be empty).
std::u16string OpenFailedText(std::u16string_view Path, std::u16string_view Reason);

}  // namespace vindrel::ui
