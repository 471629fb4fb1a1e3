// Windows error codes in the system's own words.
#include "platform/SystemError.h"

#include "platform/Unicode.h"
#include "platform/win32/Wide.h"

namespace vindrel::platform {

std::string SystemErrorText(int error) {
  if (error == 0) return {};
  if (error == kNoSizeError) return "reports no size";
  // A file where a folder was named: said as on POSIX.
  if (error == ERROR_DIRECTORY) return "Not a directory";
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "error " + std::to_string(error);
  std::u16string units(win32::Units(text, length));
  ::LocalFree(text);
  // Without the line break and full stop it ends with.
  while (!units.empty() && (units.back() == u'\n' || units.back() == u'\r' ||
                            units.back() == u' ' || units.back() == u'.'))
    units.pop_back();
  return Utf16ToUtf8(units);
}

bool IsNoFolderError(int error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_DIRECTORY;
}

}  // namespace vindrel::platform
