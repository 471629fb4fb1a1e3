// Result-list text order: case-insensitive for the 26 ASCII letters only, unit by unit.
#pragma once

#include <string_view>

namespace vindrel::ui {

// Negative when A goes first, 0 when equal, positive when B goes first. Only 'a'..'z' are
// folded (to upper case); every other UTF-16 unit compares by its value.
int TextCompare(std::u16string_view A, std::u16string_view B);

}  // namespace vindrel::ui
