// The system's words for its own error numbers, for the messages of a front end.
#pragma once

#include <string>

namespace vindrel::platform {

// The message for an error number as the file services record it (errno on POSIX, the last
// error on Windows): "No such file or directory", "Permission denied", "File name too long".
// Empty for 0.
std::string SystemErrorText(int error);

// Whether the error says there is no folder by that name (nothing there, or something that is
// no folder), rather than a folder that cannot be read.
bool IsNoFolderError(int error);

}  // namespace vindrel::platform
