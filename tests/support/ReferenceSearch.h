// The phrase search written the slow, literal way, to check the scanners against: the whole
// text decoded into characters first, every start tried, the whole-word rule on both sides.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CharTables.h"
#include "engine/ContentCriteria.h"
#include "tests/support/ReferenceUtf8.h"

namespace vindrel::test {

// One character of a text: one or two UTF-16 units. `stray` marks a UTF-8 byte that begins
// no valid sequence; `bytes` is its length in the encoded text.
struct RefChar {
  std::array<char16_t, 2> u{};
  std::uint8_t units = 1;
  bool stray = false;
  std::size_t bytes = 1;
};

// UTF-8 split into characters: a well-formed sequence of at most four bytes (no overlong
// form, no surrogate, nothing past U+10FFFF), or else a single stray byte.
inline std::vector<RefChar> RefSplitUtf8(std::string_view text) {
  std::vector<RefChar> out;
  for (std::size_t i = 0; i < text.size();) {
    const RefUtf8Char c = RefDecodeUtf8(text.substr(i));
    RefChar ch;
    if (c.length == 0) {
      ch.stray = true;
      ch.u[0] = static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(text[i]));
    } else {
      const RefUtf16 units = RefToUtf16(c.cp);
      ch.u = units.u;
      ch.units = units.units;
      ch.bytes = c.length;
    }
    out.push_back(ch);
    i += ch.bytes;
  }
  return out;
}

// Whether some occurrence of `phrase` in `text` is accepted (before csoNegate). `same`
// compares two characters, `prevWord(i)` tells whether the character before an occurrence
// that starts at character i is a word character, `nextWord(j)` the same after one that
// ends before character j. An empty phrase counts as found.
template <class Same, class PrevWord, class NextWord>
bool RefFindAccepted(const std::vector<RefChar>& text, const std::vector<RefChar>& phrase,
                     bool wholeWord, Same same, PrevWord prevWord, NextWord nextWord) {
  if (phrase.empty()) return true;
  for (std::size_t i = 0; i + phrase.size() <= text.size(); ++i) {
    bool equal = true;
    for (std::size_t k = 0; equal && k < phrase.size(); ++k) equal = same(text[i + k], phrase[k]);
    if (!equal) continue;
    if (!wholeWord || (!prevWord(i) && !nextWord(i + phrase.size()))) return true;
  }
  return false;
}

// 8-bit text: one byte, one character, folded through AnsiLowerMap; the start and the end of
// the text count as non-word characters.
inline bool ReferenceSearchEightBit(std::string_view text, std::string_view phrase,
                                    TContentSearchOptions options) {
  const TCharTables& t = CharTables();
  const std::uint8_t* map = (options & csoCaseSensitive) ? t.AnsiIdentityMap : t.AnsiLowerMap;
  auto chars = [](std::string_view s) {
    std::vector<RefChar> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) out[i].u[0] = static_cast<unsigned char>(s[i]);
    return out;
  };
  const auto tx = chars(text), ph = chars(phrase);
  auto word = [&](std::size_t i) { return i < tx.size() && t.AnsiNonWordChars[tx[i].u[0]] == 0; };
  return RefFindAccepted(
      tx, ph, options & csoWholeWord,
      [&](const RefChar& a, const RefChar& b) { return map[a.u[0]] == map[b.u[0]]; },
      [&](std::size_t i) { return i > 0 && word(i - 1); }, word);
}

// 8-bit text in a double-byte code page: from the first byte, a lead byte followed by a trail
// byte is one character (`units` 2, its pair lead << 8 | trail in u[0]), any other byte one
// alone; single bytes fold through AnsiLowerMap, pairs through AnsiPairLowerMap.
inline bool ReferenceSearchDoubleByte(std::string_view text, std::string_view phrase,
                                      TContentSearchOptions options) {
  const TCharTables& t = CharTables();
  const bool exact = (options & csoCaseSensitive) != 0;
  auto chars = [&](std::string_view s) {
    std::vector<RefChar> out;
    for (std::size_t i = 0; i < s.size();) {
      RefChar ch;
      const auto b = static_cast<unsigned char>(s[i]);
      if (t.AnsiLeadBytes[b] != 0 && i + 1 < s.size() &&
          t.AnsiTrailBytes[static_cast<unsigned char>(s[i + 1])] != 0) {
        ch.units = 2;
        ch.bytes = 2;
        ch.u[0] = static_cast<char16_t>(b << 8 | static_cast<unsigned char>(s[i + 1]));
      } else {
        ch.u[0] = b;
      }
      out.push_back(ch);
      i += ch.bytes;
    }
    return out;
  };
  const auto tx = chars(text), ph = chars(phrase);
  auto fold = [&](const RefChar& c) -> std::uint32_t {
    if (exact) return c.u[0];
    return c.units == 2 ? t.AnsiPairLowerMap[c.u[0]] : t.AnsiLowerMap[c.u[0]];
  };
  auto word = [&](std::size_t i) {
    if (i >= tx.size()) return false;
    return tx[i].units == 2 ? t.AnsiPairNonWordChars[tx[i].u[0]] == 0
                            : t.AnsiNonWordChars[tx[i].u[0]] == 0;
  };
  return RefFindAccepted(
      tx, ph, options & csoWholeWord,
      [&](const RefChar& a, const RefChar& b) { return a.units == b.units && fold(a) == fold(b); },
      [&](std::size_t i) { return i > 0 && word(i - 1); }, word);
}

// UTF-16 text: one unit, one character (surrogate pairs are two), folded through
// WideLowerMap.
inline bool ReferenceSearchWide(std::u16string_view text, std::u16string_view phrase,
                                TContentSearchOptions options) {
  const TCharTables& t = CharTables();
  const char16_t* map = (options & csoCaseSensitive) ? t.WideIdentityMap : t.WideLowerMap;
  auto chars = [](std::u16string_view s) {
    std::vector<RefChar> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) out[i].u[0] = s[i];
    return out;
  };
  const auto tx = chars(text), ph = chars(phrase);
  auto word = [&](std::size_t i) { return i < tx.size() && t.WideNonWordChars[tx[i].u[0]] == 0; };
  return RefFindAccepted(
      tx, ph, options & csoWholeWord,
      [&](const RefChar& a, const RefChar& b) { return map[a.u[0]] == map[b.u[0]]; },
      [&](std::size_t i) { return i > 0 && word(i - 1); }, word);
}

// Whether a UTF-8 character counts as a word character: one unit of the Basic Multilingual
// Plane (not a stray byte) that is alphanumeric.
inline bool RefUtf8Word(const RefChar& ch) {
  return !ch.stray && ch.units == 1 && CharTables().WideNonWordChars[ch.u[0]] == 0;
}

// The character after an occurrence that ends at byte `at` of UTF-8 text, for the whole-word
// test: its first byte and, unless that is ASCII, every continuation byte after it, eight
// bytes at most. It is a word character only when those bytes are exactly one character.
inline bool RefUtf8NextWord(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  std::size_t n = 1;
  if (static_cast<unsigned char>(text[at]) >= 0x80)
    while (n < 8 && at + n < text.size() &&
           (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
      ++n;
  const auto chars = RefSplitUtf8(text.substr(at, n));
  return chars.size() == 1 && RefUtf8Word(chars[0]);
}

// UTF-8 text: an occurrence begins where a character begins; characters of one unit fold
// through WideLowerMap, those of two units compare exactly.
inline bool ReferenceSearchUtf8(std::string_view text, std::string_view phrase,
                                TContentSearchOptions options) {
  const char16_t* map =
      (options & csoCaseSensitive) ? CharTables().WideIdentityMap : CharTables().WideLowerMap;
  const auto tx = RefSplitUtf8(text), ph = RefSplitUtf8(phrase);
  std::vector<std::size_t> offset(tx.size() + 1, 0);  // byte offset of each character
  for (std::size_t i = 0; i < tx.size(); ++i) offset[i + 1] = offset[i] + tx[i].bytes;
  return RefFindAccepted(
      tx, ph, options & csoWholeWord,
      [&](const RefChar& a, const RefChar& b) {
        if (a.units != b.units) return false;
        if (a.units == 2) return a.u == b.u;
        return map[a.u[0]] == map[b.u[0]];
      },
      [&](std::size_t i) { return i > 0 && RefUtf8Word(tx[i - 1]); },
      [&](std::size_t j) { return RefUtf8NextWord(text, offset[j]); });
}

// The content verdict for a whole file: its byte-order mark picks the encoding (FF FE and
// FE FF UTF-16, EF BB BF UTF-8; anything else, an incomplete mark included, is text in the
// 8-bit code page, UTF-8 under a UTF-8 locale), and csoNegate turns the answer.
inline bool ReferenceFileVerdict(std::string_view file, const TStringVariants& variants,
                                 TContentSearchOptions options) {
  const bool negate = (options & csoNegate) != 0;
  auto starts = [&](std::string_view mark) { return file.substr(0, mark.size()) == mark; };
  if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    const bool bigEndian = file[0] == '\xFE';
    std::u16string units;
    for (std::size_t i = 2; i + 1 < file.size(); i += 2) {
      const auto a = static_cast<unsigned char>(file[i]),
                 b = static_cast<unsigned char>(file[i + 1]);
      units.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    return ReferenceSearchWide(units, variants.Unicode, options) != negate;
  }
  if (starts("\xEF\xBB\xBF"))
    return ReferenceSearchUtf8(file.substr(3), variants.Utf8, options) != negate;
  if (CharTables().AnsiIsUtf8) return ReferenceSearchUtf8(file, variants.Utf8, options) != negate;
  if (!variants.AnsiHeld) return negate;
  if (CharTables().AnsiIsDbcs)
    return ReferenceSearchDoubleByte(file, variants.Ansi, options) != negate;
  return ReferenceSearchEightBit(file, variants.Ansi, options) != negate;
}

}  // namespace vindrel::test
