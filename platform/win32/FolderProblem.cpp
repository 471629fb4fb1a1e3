// Asking the system why a folder cannot be listed, in its own words.
#include "platform/FolderProblem.h"

#include "platform/Unicode.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32FileSystem.h"

namespace vindrel::platform {

namespace {

// The system's message for an error code, without the line break it ends with.
std::string ErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "error " + std::to_string(error);
  std::u16string units(win32::Units(text, length));
  ::LocalFree(text);
  while (!units.empty() && (units.back() == u'\n' || units.back() == u'\r' ||
                            units.back() == u' ' || units.back() == u'.'))
    units.pop_back();
  return Utf16ToUtf8(units);
}

}  // namespace

FolderProblemReport FolderProblem(std::u16string_view folder) {
  std::u16string pattern = LongPath(folder);
  if (pattern.empty() || pattern.back() != u'\\') pattern.push_back(u'\\');
  pattern.push_back(u'*');
  WIN32_FIND_DATAW found;
  const HANDLE find = ::FindFirstFileExW(win32::Wide(pattern), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (find != INVALID_HANDLE_VALUE) {
    ::FindClose(find);
    return {};
  }
  const DWORD error = ::GetLastError();
  // An empty folder (no "." in a drive's root) lists nothing, and that is no fault.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) return {};
  // A file where a folder was named.
  if (error == ERROR_DIRECTORY) return {"Not a directory", true};
  return {ErrorText(error), error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME};
}

}  // namespace vindrel::platform
