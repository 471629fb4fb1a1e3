// The captions of the window's controls, with '&' before each mnemonic letter, so that every
// skin gives the same Alt keys; a label's caption is given under the role of the control it
// names.
#pragma once

#include <string>
#include <string_view>

#include "ui/TabOrder.h"

namespace vindrel::ui {

// Empty for a control with no caption. `Index` as in TControlRef (the bound of a date or time
// box, the attribute of an attribute box).
std::u16string Caption(TRole Role, int Index = 0);
// The mnemonic letter of a caption in upper case ("&&" is a plain '&'); 0 when it has none.
char16_t Mnemonic(std::u16string_view Caption);
// The caption as shown, without its mnemonic marks.
std::u16string PlainCaption(std::u16string_view Caption);

}  // namespace vindrel::ui
