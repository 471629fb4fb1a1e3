// Lossless UTF-8 <-> UTF-16 conversion with stray bytes carried as lone surrogates.
#include "platform/Unicode.h"

namespace vindrel::platform {

void AppendUtf8AsUtf16(std::string_view bytes, std::u16string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  // Never more units than bytes: size once, write through a pointer, trim at the end.
  const std::size_t start = out.size();
  out.resize(start + n);
  char16_t* d = out.data() + start;
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      *d++ = char16_t(b);
      ++i;
      continue;
    }
    const int len = Utf8SequenceLength(b);
    if (len >= 2 && CheckUtf8Sequence(s + i, n - i, len) == Utf8Sequence::Valid) {
      d += EncodeUtf16(Utf8CodePoint(s + i, len), d);
      i += static_cast<std::size_t>(len);
    } else {
      *d++ = StrayByteUnit(b);
      ++i;
    }
  }
  out.resize(static_cast<std::size_t>(d - out.data()));
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  AppendUtf8AsUtf16(bytes, out);
  return out;
}

void AppendUtf16AsUtf8(std::u16string_view units, std::string& out) {
  const std::size_t n = units.size();
  // At most three bytes per unit (a pair of units makes four): size once, trim at the end.
  const std::size_t start = out.size();
  out.resize(start + 3 * n);
  char* d = out.data() + start;
  for (std::size_t i = 0; i < n;) {
    if (units[i] < 0x80) {
      *d++ = char(units[i++]);
      continue;
    }
    char32_t cp = NextCodePoint(units, i);
    if (cp >= StrayByteUnit(0x80) && cp <= StrayByteUnit(0xFF)) {
      *d++ = char(cp - StrayByteUnit(0));
      continue;
    }
    if (IsSurrogate(cp)) cp = 0xFFFD;
    d += EncodeUtf8(cp, d);
  }
  out.resize(static_cast<std::size_t>(d - out.data()));
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  AppendUtf16AsUtf8(units, out);
  return out;
}

}  // namespace vindrel::platform
