// Fuzz inputs as text: UTF-8 with \uXXXX escapes, so that seeds stay readable while any
// UTF-16 unit, a lone surrogate included, can still be written.
#pragma once

#include <string>
#include <string_view>

#include "platform/Unicode.h"

namespace vindrel::fuzz {

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// UTF-8 text with \uXXXX escapes for any unit, lone surrogates included.
inline std::u16string DecodeText(std::string_view s) {
  std::u16string out;
  std::size_t plain = 0;
  for (std::size_t i = 0; i + 6 <= s.size(); ++i) {
    if (s[i] != '\\' || s[i + 1] != 'u') continue;
    int value = 0;
    for (std::size_t k = 2; k < 6 && value >= 0; ++k) {
      const int d = HexDigit(s[i + k]);
      value = d < 0 ? -1 : value * 16 + d;
    }
    if (value < 0) continue;
    platform::AppendUtf8AsUtf16(s.substr(plain, i - plain), out);
    out.push_back(static_cast<char16_t>(value));
    i += 5;
    plain = i + 1;
  }
  platform::AppendUtf8AsUtf16(s.substr(plain), out);
  return out;
}

}  // namespace vindrel::fuzz
