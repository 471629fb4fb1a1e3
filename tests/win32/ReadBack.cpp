// GetClipboardData, DragQueryFileW and ReadFile.
#include "tests/win32/ReadBack.h"

namespace vindrel::test {

std::vector<std::wstring> DroppedFiles(HDROP Drop) {
  std::vector<std::wstring> files;
  const UINT count = DragQueryFileW(Drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The returned length leaves out the terminator but the buffer size must count it: 5 and 6 for
    // "a.txt". The extra unit lands on the string's own terminator.
    std::wstring file(DragQueryFileW(Drop, i, nullptr, 0), L'\0');
    DragQueryFileW(Drop, i, file.data(), static_cast<UINT>(file.size() + 1));
    files.push_back(file);
  }
  return files;
}

ClipboardContents ReadClipboard(HWND Owner) {
  ClipboardContents contents;
  // Opened stays false here, which tells a clipboard that could not be opened from an empty one.
  if (!OpenClipboard(Owner)) return contents;
  contents.Opened = true;
  if (HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
    if (const void* data = GlobalLock(text)) {
      contents.Text = static_cast<const wchar_t*>(data);
      GlobalUnlock(text);
    }
  }
  if (HANDLE drop = GetClipboardData(CF_HDROP))
    contents.Files = DroppedFiles(static_cast<HDROP>(drop));
  CloseClipboard();
  return contents;
}

std::string FileBytes(std::u16string_view Path) {
  // The prefix lifts the MAX_PATH limit but also stops the system from resolving "/" and "..", so
  // the path must already be full.
  const std::wstring path = L"\\\\?\\" + std::wstring(Path.begin(), Path.end());
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[65536];
  DWORD read = 0;
  // A failed read ends the loop just as the end of the file does.
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
    bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

}  // namespace vindrel::test
