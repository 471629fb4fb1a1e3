// FormatMessageW, trimmed for use inside a sentence.
#include "platform/win32/SystemError.h"

#include "platform/Unicode.h"
#include "platform/win32/Wide.h"

namespace vindrel::platform::win32 {

std::string SystemErrorText(DWORD Error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "error " + std::to_string(Error);
  std::u16string units(Units(text, length));
  ::LocalFree(text);
  while (!units.empty() && (units.back() == u'\n' || units.back() == u'\r' ||
                            units.back() == u' ' || units.back() == u'.'))
    units.pop_back();
  return Utf16ToUtf8(units);
}

}  // namespace vindrel::platform::win32
