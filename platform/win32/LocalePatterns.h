// Date and time pictures of the Windows locale settings in the pattern language of
// LocaleFormats.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::platform {

// "M/d/yyyy" and "h:mm:ss tt" as LocaleFormats writes them ("tt" becomes "AP"); eras and
// other fields that a file's local time lacks are left out.
std::u16string FromWindowsDatePattern(std::u16string_view picture);

}  // namespace vindrel::platform
