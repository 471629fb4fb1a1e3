// The system's own words for a Windows error code.
#pragma once

#include "platform/win32/Wide.h"

#include <string>

namespace vindrel::platform::win32 {

// FormatMessageW's text in UTF-8, without the line break and full stop it ends with;
// "error N" when the system has no text for it.
std::string SystemErrorText(DWORD Error);

}  // namespace vindrel::platform::win32
