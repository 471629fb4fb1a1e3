// A size field's text read as the search reads it: what the user sees is what is searched.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vindrel::ui {

// The number a size field shows: decimal digits, with spaces around them; an empty field is
// 0. Nothing for any other text ("12abc", "-3", "1.5") or for more digits than any bound
// takes: such a text is refused, never read as part of it or as the spinner's last value.
std::optional<int> SizeFieldNumber(std::u16string_view Text);

// The warning for a field whose text is no number, with the field's label: At Least must be
// a number from 0 to 32767; "12abc" is not.
std::u16string SizeFieldProblem(std::u16string_view Label, std::u16string_view Text);

}  // namespace vindrel::ui
