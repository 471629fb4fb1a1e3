// What the C library knows of an installed locale.
#pragma once

#include <string>

namespace vindrel::platform {

// The character set that the C library gives the locale `localeName`, as nl_langinfo
// reports it; empty when the library does not have that locale.
std::string CharsetOfInstalledLocale(const std::string& localeName);

}  // namespace vindrel::platform
