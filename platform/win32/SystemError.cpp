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

std::string NoFolderKind(std::u16string_view path) {
  while (path.size() > 3 && (path.back() == u'\\' || path.back() == u'/')) path.remove_suffix(1);
  const std::u16string name(path);
  // A device name (CON, NUL, COM1) anywhere is the device, as the system's own full path of
  // it says ("\\.\CON"); a folder of that name was listed as a folder before coming here.
  wchar_t full[64];
  const DWORD length = ::GetFullPathNameW(win32::Wide(name), 64, full, nullptr);
  if (!name.starts_with(u"\\\\") && length > 4 && length < 64 &&
      win32::Units(full, 4) == u"\\\\.\\")
    return "device";
  const DWORD attributes = ::GetFileAttributesW(win32::Wide(name));
  if (attributes == INVALID_FILE_ATTRIBUTES) return "nothing";
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {};
  return "file";
}

bool IsNoFolderError(int error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_DIRECTORY;
}

}  // namespace vindrel::platform
