// Asking the system why a folder cannot be listed, in its own words.
#include "platform/FolderProblem.h"

#include "platform/win32/SystemError.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32FileSystem.h"

namespace vindrel::platform {

std::string FolderProblem(std::u16string_view folder) {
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
  if (error == ERROR_DIRECTORY) return "Not a directory";
  return win32::SystemErrorText(error);
}

}  // namespace vindrel::platform
