// Lossless conversion between the operating system's bytes and UTF-16, and the one UTF-8 and
// UTF-16 coder of single characters that it, the phrase scanners and the JSON writer share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vindrel::platform {

// Decodes UTF-8; every byte that is not part of a valid sequence becomes the lone
// surrogate U+DC00 + byte, so that names in no valid encoding survive a round trip.
void AppendUtf8AsUtf16(std::string_view bytes, std::u16string& out);
std::u16string Utf8ToUtf16(std::string_view bytes);

// The inverse: U+DC80..U+DCFF standing alone become the byte they stand for. Any other
// lone surrogate is written as U+FFFD, since no byte sequence could have produced it.
void AppendUtf16AsUtf8(std::u16string_view units, std::string& out);
std::string Utf16ToUtf8(std::u16string_view units);

// ---- One character at a time ------------------------------------------------------------------
// Inline, as the UTF-8 phrase scanner decodes with them at every place it stops.

// The unit that a byte beginning no valid UTF-8 sequence stands for.
constexpr char16_t StrayByteUnit(unsigned char b) {
  return static_cast<char16_t>(0xDC00 + b);
}

constexpr bool IsUtf8Continuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Length of the sequence that a lead byte announces: 1 for ASCII, 0 for a byte that begins
// no valid sequence.
constexpr int Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The second byte is narrower after some leads: no overlong forms, no surrogates, nothing past
// U+10FFFF.
constexpr bool Utf8SecondByteFits(unsigned char lead, unsigned char b1) {
  switch (lead) {
    case 0xE0:
      return b1 >= 0xA0 && b1 <= 0xBF;
    case 0xED:
      return b1 >= 0x80 && b1 <= 0x9F;
    case 0xF0:
      return b1 >= 0x90 && b1 <= 0xBF;
    case 0xF4:
      return b1 >= 0x80 && b1 <= 0x8F;
    default:
      return IsUtf8Continuation(b1);
  }
}

enum class Utf8Sequence : std::uint8_t { Valid, Invalid, Incomplete };

// Checks the n-byte sequence (n >= 2, as its lead announces) at s against the `avail` bytes
// there: Incomplete when it is right so far but runs past them.
constexpr Utf8Sequence CheckUtf8Sequence(const unsigned char* s, std::size_t avail, int n) {
  for (int i = 1; i < n; ++i) {
    if (static_cast<std::size_t>(i) >= avail) return Utf8Sequence::Incomplete;
    if (i == 1 ? !Utf8SecondByteFits(s[0], s[1]) : !IsUtf8Continuation(s[i]))
      return Utf8Sequence::Invalid;
  }
  return Utf8Sequence::Valid;
}

// The code point of a valid n-byte sequence (n >= 2).
constexpr char32_t Utf8CodePoint(const unsigned char* s, int n) {
  switch (n) {
    case 2:
      return (char32_t(s[0] & 0x1F) << 6) | (s[1] & 0x3F);
    case 3:
      return (char32_t(s[0] & 0x0F) << 12) | (char32_t(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    default:
      return (char32_t(s[0] & 0x07) << 18) | (char32_t(s[1] & 0x3F) << 12) |
             (char32_t(s[2] & 0x3F) << 6) | (s[3] & 0x3F);
  }
}

// Writes the UTF-8 form of a code point that is no surrogate; returns its length in bytes.
constexpr int EncodeUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

// Writes a code point as UTF-16, one unit or a surrogate pair; returns the count of units.
constexpr int EncodeUtf16(char32_t cp, char16_t* out) {
  if (cp < 0x10000) {
    out[0] = static_cast<char16_t>(cp);
    return 1;
  }
  cp -= 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  return 2;
}

constexpr bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// Whether text[i] stands for a stray byte (StrayByteUnit of 0x80..0xFF), not for the second
// half of a surrogate pair.
constexpr bool IsStrayByteUnitAt(std::u16string_view text, std::size_t i) {
  return text[i] >= 0xDC80 && text[i] <= 0xDCFF &&
         (i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF);
}

// The character that begins at text[i], moving i past it: a surrogate pair is one code point,
// any other unit (a lone surrogate too) stands for itself.
constexpr char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  const char32_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  return c;
}

}  // namespace vindrel::platform
