// Lossless UTF-8 <-> UTF-16 conversion with stray bytes carried as lone surrogates.
#include "platform/Unicode.h"

#include <cstdint>

namespace vindrel::platform {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// Length of the valid UTF-8 sequence at the start of `s` (0 when it is not valid),
// with its code point in `cp`. Rejects overlong forms, surrogates and values past U+10FFFF.
std::size_t DecodeOne(const unsigned char* s, std::size_t n, char32_t& cp) {
  const unsigned char b0 = s[0];
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  auto cont = [&](std::size_t i) { return i < n && (s[i] & 0xC0) == 0x80; };
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (!cont(1)) return 0;
    cp = (char32_t(b0 & 0x1F) << 6) | (s[1] & 0x3F);
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    cp = (char32_t(b0 & 0x07) << 18) | (char32_t(s[1] & 0x3F) << 12) |
         (char32_t(s[2] & 0x3F) << 6) | (s[3] & 0x3F);
    if (cp < 0x10000 || cp > 0x10FFFF) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

void AppendUtf8AsUtf16(std::string_view bytes, std::u16string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  // Never more units than bytes: size once, write through a pointer, trim at the end.
  const std::size_t start = out.size();
  out.resize(start + n);
  char16_t* d = out.data() + start;
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      *d++ = char16_t(s[i++]);
      continue;
    }
    char32_t cp = 0;
    const std::size_t len = DecodeOne(s + i, n - i, cp);
    if (len == 0) {
      *d++ = char16_t(kEscapeBase + s[i]);
      ++i;
    } else if (cp < 0x10000) {
      *d++ = char16_t(cp);
      i += len;
    } else {
      cp -= 0x10000;
      *d++ = char16_t(0xD800 + (cp >> 10));
      *d++ = char16_t(0xDC00 + (cp & 0x3FF));
      i += len;
    }
  }
  out.resize(static_cast<std::size_t>(d - out.data()));
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  AppendUtf8AsUtf16(bytes, out);
  return out;
}

void AppendUtf16AsUtf8(std::u16string_view units, std::string& out) {
  const std::size_t n = units.size();
  // At most three bytes per unit (a pair of units makes four): size once, trim at the end.
  const std::size_t start = out.size();
  out.resize(start + 3 * n);
  char* d = out.data() + start;
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = units[i];
    if (cp < 0x80) {
      *d++ = char(cp);
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xDC80 && cp <= 0xDCFF) {
      *d++ = char(cp - kEscapeBase);
      continue;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x800) {
      *d++ = char(0xC0 | (cp >> 6));
      *d++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *d++ = char(0xE0 | (cp >> 12));
      *d++ = char(0x80 | ((cp >> 6) & 0x3F));
      *d++ = char(0x80 | (cp & 0x3F));
    } else {
      *d++ = char(0xF0 | (cp >> 18));
      *d++ = char(0x80 | ((cp >> 12) & 0x3F));
      *d++ = char(0x80 | ((cp >> 6) & 0x3F));
      *d++ = char(0x80 | (cp & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(d - out.data()));
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  AppendUtf16AsUtf8(units, out);
  return out;
}

}  // namespace vindrel::platform
