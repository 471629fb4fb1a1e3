// The found paths as the shell takes them from the clipboard or a drag: a wide DROPFILES list
// (CF_HDROP) and plain text, one path a line. Built once here for Copy Path and for drag out.
#pragma once

#include "ui/win32/ShellHandles.h"

#include <string>
#include <vector>

namespace vindrel::ui::win32 {

using TPaths = std::vector<std::wstring>;

// DROPFILES, wide, followed by each path and its NUL and one more NUL to end the list. Null
// when the memory cannot be had.
TGlobalMemory MakeDropFiles(const TPaths& Paths);

// The paths joined by CR LF, NUL-terminated (CF_UNICODETEXT). No line break after the last
// path: pasted into a console, it must not run anything.
std::wstring PathsText(const TPaths& Paths);
TGlobalMemory MakeUnicodeText(const TPaths& Paths);

}  // namespace vindrel::ui::win32
