// UTF-8 read the strict, literal way, apart from the product's own decoder, for the test
// oracles that check it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vindrel::test {

struct RefUtf8Char {
  char32_t cp = 0;
  std::size_t length = 0;  // in bytes; 0 when the bytes begin no well-formed character
};

// The character at the front of `bytes`: a well-formed sequence of at most four bytes (no
// overlong form, no surrogate, nothing past U+10FFFF, nothing cut short).
inline RefUtf8Char RefDecodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  std::size_t n = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    n = 1;
    cp = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    cp = b0 & 0x07;
  } else {
    return {};
  }
  if (n > bytes.size()) return {};
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(bytes[k]);
    if ((b & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, n};
}

// `cp` in UTF-16: one unit, or a surrogate pair past the Basic Multilingual Plane.
struct RefUtf16 {
  std::array<char16_t, 2> u{};
  std::uint8_t units = 1;
};

inline RefUtf16 RefToUtf16(char32_t cp) {
  if (cp < 0x10000) return {{static_cast<char16_t>(cp), 0}, 1};
  return {{static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
           static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))},
          2};
}

}  // namespace vindrel::test
