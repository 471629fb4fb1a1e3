// The UTF-8 side of the phrase scanners: one character decoded at a place in a block, before
// a place, and whether a byte begins a character; the word test of a UTF-16 unit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/CharTables.h"
#include "platform/Unicode.h"

namespace vindrel::utf8text {

using Byte = unsigned char;

// The platform's inline coder (platform/Unicode.h): a private copy here measured no faster.

using platform::CheckUtf8Sequence;
using platform::IsUtf8Continuation;
using platform::Utf8CodePoint;
using platform::Utf8Sequence;
using platform::Utf8SequenceLength;

// One character of UTF-8 text as UTF-16 units. A byte that begins no valid sequence stands
// for itself as the lone surrogate U+DC00 + byte, as in file names.
struct Char {
  std::array<char16_t, 2> u{};
  std::uint8_t units = 0;
  std::uint8_t bytes = 0;
};

inline void SetChar(Char& out, char32_t cp, int bytes) {
  out.bytes = static_cast<std::uint8_t>(bytes);
  out.units = static_cast<std::uint8_t>(platform::EncodeUtf16(cp, out.u.data()));
}

// Decodes the character at s, which begins one. False when its sequence runs past the `avail`
// bytes and more text may follow (`final` false); at the end of the text it is a stray byte.
inline bool DecodeAt(const Byte* s, std::size_t avail, bool final, Char& out) {
  const Byte b0 = s[0];
  if (b0 < 0x80) {
    SetChar(out, b0, 1);
    return true;
  }
  if (const int n = Utf8SequenceLength(b0); n != 0) {
    switch (CheckUtf8Sequence(s, avail, n)) {
      case Utf8Sequence::Valid:
        SetChar(out, Utf8CodePoint(s, n), n);
        return true;
      case Utf8Sequence::Incomplete:
        if (!final) return false;
        break;
      case Utf8Sequence::Invalid:
        break;
    }
  }
  SetChar(out, platform::StrayByteUnit(b0), 1);
  return true;
}

// Decodes the character that ends right before `c`, a character start with text before it;
// `start` receives where it begins.
inline void DecodeBefore(const Byte* buf, std::size_t c, Char& out, std::size_t& start) {
  const Byte last = buf[c - 1];
  if (IsUtf8Continuation(last)) {
    for (std::size_t back = 2; back <= 4 && back <= c; ++back) {
      const Byte lead = buf[c - back];
      if (IsUtf8Continuation(lead)) continue;
      const int n = Utf8SequenceLength(lead);
      if (n == static_cast<int>(back) &&
          CheckUtf8Sequence(buf + c - back, back, n) == Utf8Sequence::Valid) {
        SetChar(out, Utf8CodePoint(buf + c - back, n), n);
        start = c - back;
        return;
      }
      break;
    }
  }
  // ASCII, or a byte that no valid sequence ending here covers.
  SetChar(out, last < 0x80 ? char32_t(last) : char32_t(platform::StrayByteUnit(last)), 1);
  start = c - 1;
}

enum class Tri : std::uint8_t { No, Yes, NeedMore };

// Whether the continuation byte at h begins a character of its own (a stray byte) rather than
// continuing a valid sequence that began up to three bytes before it.
inline Tri StrayByteAt(const Byte* buf, std::size_t h, std::size_t len, bool final) {
  for (std::size_t back = 1; back <= 3 && back <= h; ++back) {
    const Byte b = buf[h - back];
    if (IsUtf8Continuation(b)) continue;
    const int n = Utf8SequenceLength(b);
    if (n <= static_cast<int>(back)) return Tri::Yes;
    switch (CheckUtf8Sequence(buf + h - back, len - (h - back), n)) {
      case Utf8Sequence::Valid:
        return Tri::No;
      case Utf8Sequence::Invalid:
        return Tri::Yes;
      case Utf8Sequence::Incomplete:
        return final ? Tri::Yes : Tri::NeedMore;
    }
  }
  return Tri::Yes;
}

inline bool IsWordUnit(char16_t u) {
  return CharTables().WideNonWordChars[u] == 0;
}

// Whole-word test before an occurrence that begins at c in UTF-8 text: only a character that is
// one unit of the Basic Multilingual Plane can be a word character.
inline bool Utf8PrevIsWord(const Byte* buf, std::size_t c) {
  if (c == 0) return false;  // the start of the text
  Char ch;
  std::size_t start = 0;
  DecodeBefore(buf, c, ch, start);
  return ch.units == 1 && IsWordUnit(ch.u[0]);
}

// Whole-word test after an occurrence that ends at e in UTF-8 text, whose data ends at len.
// The character after it is its first byte and, unless that is ASCII, every continuation byte
// that follows and the byte that ends them, 8 bytes at most. Empty when that runs past len and
// more text may follow (`final` false).
inline std::optional<bool> Utf8NextIsWord(const Byte* buf, std::size_t e, std::size_t len,
                                          bool final) {
  if (e >= len) {
    if (final) return false;  // the end of the text
    return std::nullopt;
  }
  const Byte lead = buf[e];
  if (lead < 0x80) return IsWordUnit(lead);
  std::size_t n = 1;
  for (; n < 8; ++n) {
    if (e + n >= len) {
      if (final) break;
      return std::nullopt;
    }
    if (!IsUtf8Continuation(buf[e + n])) break;
  }
  const int length = Utf8SequenceLength(lead);
  return length >= 2 && length <= 3 && static_cast<std::size_t>(length) == n &&
         CheckUtf8Sequence(buf + e, n, length) == Utf8Sequence::Valid &&
         IsWordUnit(static_cast<char16_t>(Utf8CodePoint(buf + e, length)));
}

// Whether every byte of `s` belongs to a valid UTF-8 sequence.
inline bool IsValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const Byte*>(s.data());
  for (std::size_t i = 0; i < s.size();) {
    const int n = Utf8SequenceLength(p[i]);
    if (n == 0) return false;
    if (n > 1 && CheckUtf8Sequence(p + i, s.size() - i, n) != Utf8Sequence::Valid) return false;
    i += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace vindrel::utf8text
