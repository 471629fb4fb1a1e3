// UTF-16 texts handed to and taken from the W functions, whose wchar_t is 16 bits on Windows.
#pragma once

// The engine's FILE_ATTRIBUTE_* and MAX_PATH constants are declared before windows.h turns
// those names into macros (of the same values): every Windows source includes this header
// after the platform's own headers.
#include "platform/FindData.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vindrel::platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline const wchar_t* Wide(std::u16string_view text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}
inline std::u16string_view Units(const wchar_t* text) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text));
}
inline std::u16string_view Units(const wchar_t* text, std::size_t length) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text), length);
}

inline FileTime FromFiletime(const FILETIME& t) {
  return (FileTime{t.dwHighDateTime} << 32) | t.dwLowDateTime;
}
inline FILETIME ToFiletime(FileTime t) {
  return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

// A handle closed when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~Handle() {
    if (Valid()) ::CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE Get() const { return h_; }

 private:
  HANDLE h_;
};

}  // namespace vindrel::platform::win32
