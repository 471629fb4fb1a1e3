// Path texts on Windows: "\" and drive letters, full paths from the system, network names.
#include "platform/Paths.h"

#include "platform/win32/Wide.h"

#include <winnetwk.h>

namespace vindrel::platform {

namespace {

using win32::Units;
using win32::Wide;

bool IsDriveLetterPath(std::u16string_view path) {
  return path.size() >= 3 && path[1] == u':' &&
         ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
}

// Calls a W function that fills a buffer and returns the length it needs when it is short.
template <class Call>
std::u16string Filled(Call call) {
  std::u16string buffer(MAX_PATH, u'\0');
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD n =
        call(static_cast<DWORD>(buffer.size()), reinterpret_cast<wchar_t*>(buffer.data()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.resize(n);  // n counts the terminating NUL when the buffer was short
  }
  return {};
}

}  // namespace

std::u16string CurrentDirectory(int* error) {
  std::u16string dir =
      Filled([](DWORD size, wchar_t* out) { return ::GetCurrentDirectoryW(size, out); });
  if (error != nullptr) *error = dir.empty() ? static_cast<int>(::GetLastError()) : 0;
  return dir;
}

std::u16string HomeDirectory() {
  std::u16string home = Filled([](DWORD size, wchar_t* out) {
    return ::GetEnvironmentVariableW(L"USERPROFILE", out, size);
  });
  return home.empty() ? CurrentDirectory() : home;
}

std::u16string ExpandFileName(std::u16string_view path, MissingBase* /*missing*/) {
  if (path.empty()) return {};
  const std::u16string text(path);
  std::u16string full = Filled([&text](DWORD size, wchar_t* out) {
    return ::GetFullPathNameW(Wide(text), size, out, nullptr);
  });
  // Windows keeps a process's current folder from being removed, so the system itself always
  // has the base; a path it cannot expand (too long) goes on as it was written.
  return full.empty() ? text : full;
}

std::u16string UniversalPath(std::u16string_view path) {
  if (!IsDriveLetterPath(path)) return std::u16string(path);
  // The universal name shares the buffer with the structure that points to it.
  alignas(UNIVERSAL_NAME_INFOW) char buffer[2048];
  DWORD size = sizeof buffer;
  const std::u16string text(path);
  if (::WNetGetUniversalNameW(Wide(text), UNIVERSAL_NAME_INFO_LEVEL, buffer, &size) != NO_ERROR)
    return text;
  const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOW*>(buffer);
  if (info->lpUniversalName == nullptr) return text;
  return std::u16string(Units(info->lpUniversalName));
}

}  // namespace vindrel::platform
