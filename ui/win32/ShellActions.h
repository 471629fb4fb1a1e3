// The file browser's parameters for Open File Location.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::ui::win32 {

// The file browser's parameters that open a new window on the entry's folder with the entry
// selected: /n,/select,"path". Empty for a path that cannot be quoted (holds a double quote,
// which no Windows name does). A folder's trailing delimiter is dropped (a drive's root keeps
// it), so that the folder is shown selected in its parent rather than opened.
std::wstring ExplorerSelectArguments(std::wstring_view Path);

}  // namespace vindrel::ui::win32
