// Opening paths of any length on Linux, where the system refuses one of PATH_MAX bytes or more.
#pragma once

#include <string_view>

namespace vindrel::platform {

// openat, again when a signal cut it off.
int OpenAtRetrying(int dirFd, const char* path, int flags);

// Opens a path of any length with `flags`: one the system would refuse as too long is taken a
// stretch of whole names at a time, each stretch relative to the folder the one before it
// reached. -1 with errno set when it cannot be opened.
int OpenLongPath(std::string_view path, int flags);

}  // namespace vindrel::platform
