// The system's words for its own error numbers, for the messages of a front end.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::platform {

// The error of a file whose content was not read because its size says nothing of it: a
// pseudo file (procfs, sysfs) reports size 0 and yet gives text, or never ends. Outside
// every system's own numbers (Windows leaves bit 29 to applications).
inline constexpr int kNoSizeError = 0x20000001;

// The message for an error number as the file services record it (errno on POSIX, the last
// error on Windows): "No such file or directory", "Permission denied", "File name too long".
// Empty for 0.
std::string SystemErrorText(int error);

// Whether the error says there is no folder by that name (nothing there, or something that is
// no folder), rather than a folder that cannot be read.
bool IsNoFolderError(int error);

// What stands at `path` (a folder that could not be listed, with or without its final
// delimiter) in a folder's place: "file", "device", "special file", or "nothing" when no entry
// can be looked up there; empty when it is a folder.
std::string NoFolderKind(std::u16string_view path);

}  // namespace vindrel::platform
