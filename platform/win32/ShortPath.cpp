// 8.3 short names from GetShortPathNameW, at any path length.
#include "platform/ShortPath.h"

#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Wide.h"

namespace vindrel::platform {

std::optional<std::u16string> ShortPath(std::u16string_view path) {
  const std::u16string longPath = LongPath(path);
  std::u16string buffer(longPath.size() + 1, u'\0');
  bool filled = false;
  for (int attempt = 0; attempt < 3 && !filled; ++attempt) {
    const DWORD n = ::GetShortPathNameW(win32::Wide(longPath),
                                        reinterpret_cast<wchar_t*>(buffer.data()),
                                        static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::nullopt;
    filled = n < buffer.size();
    buffer.resize(n);  // when short, n counts the terminating NUL
  }
  if (!filled) return std::nullopt;
  // Back to the form the path came in: the long prefix was only for the call.
  if (!path.starts_with(u"\\\\")) {
    if (buffer.starts_with(u"\\\\?\\")) buffer.erase(0, 4);
  } else if (!path.starts_with(u"\\\\?\\") && buffer.starts_with(u"\\\\?\\UNC\\")) {
    buffer.replace(0, 8, u"\\\\");
  }
  if (buffer == path) return std::nullopt;
  return buffer;
}

}  // namespace vindrel::platform
