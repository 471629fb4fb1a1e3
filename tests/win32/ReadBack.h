// Reading back what the window wrote, as another program would: the clipboard, a dropped
// file list, a file.
#pragma once

#include <windows.h>
// After windows.h, on which it builds.
#include <shellapi.h>

#include <string>
#include <string_view>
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

// The bytes of the file at a full path of any length; empty when it cannot be opened.
std::string FileBytes(std::u16string_view Path);

}  // namespace vindrel::test
