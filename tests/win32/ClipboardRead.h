// Reading back what the window put on the clipboard, as another program would.
#pragma once

#include <windows.h>
// After windows.h, on which it builds.
#include <shellapi.h>

#include <string>
#include <vector>

namespace vindrel::test {

// The files of a CF_HDROP as the shell's own reader sees them.
std::vector<std::wstring> DroppedFiles(HDROP Drop);

struct ClipboardContents {
  bool Opened = false;
  std::wstring Text;                // CF_UNICODETEXT
  std::vector<std::wstring> Files;  // CF_HDROP
};
ClipboardContents ReadClipboard(HWND Owner);

}  // namespace vindrel::test
