// ICU's date patterns in the fields LocaleFormats uses.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::platform {

// Zone, era and week fields are left out, with the spaces they leave behind.
std::u16string FromIcuDatePattern(std::u16string_view icu);

}  // namespace vindrel::platform
