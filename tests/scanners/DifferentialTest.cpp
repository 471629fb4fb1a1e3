// Random short texts and phrases through every encoding and block size, against a reference
// that decodes the whole text, folds it and tries every occurrence with the whole-word rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/CharTables.h"
#include "engine/PhraseScanners.h"
#include "platform/Unicode.h"
#include "tests/scanners/ScanSupport.h"

namespace vindrel::test {
namespace {

using Units = std::vector<char16_t>;
// The text as the scanner of an encoding sees it: characters of one unit, except UTF-8
// characters outside the Basic Multilingual Plane, which are two units that belong together.
using CharSeq = std::vector<Units>;

struct Rules {
  bool eightBit = false;
  bool caseSensitive = false;
  char16_t Fold(char16_t u) const {
    if (caseSensitive) return u;
    return eightBit ? CharTables().AnsiLowerMap[u & 0xFF] : CharTables().WideLowerMap[u];
  }
  bool Word(const Units& ch) const {
    if (ch.size() != 1) return false;
    return eightBit ? CharTables().AnsiNonWordChars[ch[0] & 0xFF] == 0
                    : CharTables().WideNonWordChars[ch[0]] == 0;
  }
};

// Whether some occurrence of `phrase` in `text` is accepted (before csoNegate).
// `nextWordAt`, when given, tells per character index whether the character after an
// occurrence ending there is a word character.
bool Reference(const CharSeq& text, const Units& phrase, const Rules& rules, bool wholeWord,
               const std::vector<bool>* nextWordAt = nullptr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t j = i, pos = 0;
    bool equal = true;
    while (equal && pos < phrase.size() && j < text.size()) {
      const Units& ch = text[j];
      if (pos + ch.size() > phrase.size()) {
        equal = false;
        break;
      }
      for (std::size_t u = 0; u < ch.size(); ++u)
        if (rules.Fold(ch[u]) != rules.Fold(phrase[pos + u])) equal = false;
      pos += ch.size();
      ++j;
    }
    if (!equal || pos != phrase.size()) continue;
    if (!wholeWord) return true;
    const bool prevWord = i > 0 && rules.Word(text[i - 1]);
    const bool nextWord =
        nextWordAt != nullptr ? (*nextWordAt)[j] : (j < text.size() && rules.Word(text[j]));
    if (!prevWord && !nextWord) return true;
  }
  return false;
}

CharSeq UnitsOf(std::u16string_view s) {
  CharSeq out;
  for (const char16_t u : s) out.push_back({u});
  return out;
}

CharSeq CharsOf(std::u16string_view s) {
  CharSeq out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size()) {
      out.push_back({s[i], s[i + 1]});
      ++i;
    } else {
      out.push_back({s[i]});
    }
  }
  return out;
}

// Case pairs, letters that fold across lengths in UTF-8 (Kelvin sign, dotted capital I),
// non-word characters, and a character outside the Basic Multilingual Plane.
const std::u16string kWideAlphabet[] = {u"a",      u"A",      u"b",         u" ",      u".",
                                        u"\u00E9", u"\u00C9", u"k",         u"\u212A", u"i",
                                        u"\u0130", u"I",      u"\U0001F600"};
const std::u16string kEightBitAlphabet[] = {u"a",      u"A", u"b", u" ", u".", u"\u00E9",
                                            u"\u00C9", u"k", u"K", u"i", u"I"};

TEST(Differential, EveryEncodingAgreesWithTheReference) {
  std::mt19937 rng(20240601);
  const std::size_t blocks[] = {1, 2, 3, 7, ScanBufferSize};
  int cases = 0, found = 0;
  for (int n = 0; n < 2500; ++n) {
    for (const Encoding e : EncodingsOfThisCodePage()) {
      const bool eightBit = e == Encoding::EightBit;
      const auto& alphabet = eightBit ? std::vector<std::u16string>(std::begin(kEightBitAlphabet),
                                                                    std::end(kEightBitAlphabet))
                                      : std::vector<std::u16string>(std::begin(kWideAlphabet),
                                                                    std::end(kWideAlphabet));
      auto pick = [&] { return alphabet[rng() % alphabet.size()]; };
      std::u16string text, phrase;
      const std::size_t textLength = rng() % 13;
      for (std::size_t i = 0; i < textLength; ++i) text += pick();
      const std::size_t phraseLength = 1 + rng() % 4;
      if (rng() % 2 == 0 && !text.empty()) {
        // Often a piece of the text, with its case changed here and there.
        const auto chars = CharsOf(text);
        const std::size_t at = rng() % chars.size();
        for (std::size_t i = at; i < chars.size() && i < at + phraseLength; ++i) {
          std::u16string ch(chars[i].begin(), chars[i].end());
          if (rng() % 3 == 0 && ch == u"a") ch = u"A";
          if (rng() % 3 == 0 && ch == u"\u00C9") ch = u"\u00E9";
          phrase += ch;
        }
      } else {
        for (std::size_t i = 0; i < phraseLength; ++i) phrase += pick();
      }
      std::string file;
      ASSERT_TRUE(EncodeFile(platform::Utf16ToUtf8(text), e, file));
      const std::string phraseUtf8 = platform::Utf16ToUtf8(phrase);
      const TStringVariants variants = VariantsOf(phraseUtf8);
      for (const TContentSearchOptions options :
           {0, int(csoCaseSensitive), int(csoWholeWord), int(csoCaseSensitive | csoWholeWord)}) {
        Rules rules;
        rules.eightBit = eightBit;
        rules.caseSensitive = (options & csoCaseSensitive) != 0;
        bool expected = false;
        if (eightBit) {
          const std::string bytes = EncodeText(text, e);
          CharSeq t;
          Units p;
          for (const char c : bytes) t.push_back({char16_t(static_cast<unsigned char>(c))});
          for (const char c : variants.Ansi) p.push_back(char16_t(static_cast<unsigned char>(c)));
          expected = variants.AnsiHeld && Reference(t, p, rules, options & csoWholeWord);
        } else if (e == Encoding::Utf16Le || e == Encoding::Utf16Be) {
          expected = Reference(UnitsOf(text), Units(phrase.begin(), phrase.end()), rules,
                               options & csoWholeWord);
        } else {
          expected = Reference(CharsOf(text), Units(phrase.begin(), phrase.end()), rules,
                               options & csoWholeWord);
        }
        found += expected;
        for (const std::size_t block : blocks) {
          const TContentSearchOptions negate = (n % 4 == 0) ? csoNegate : 0;
          for (const bool linear : kBothModes) {
            ASSERT_EQ(Scan(file, variants, options | negate, block, linear),
                      expected != (negate != 0))
                << "phrase '" << phraseUtf8 << "' in '" << platform::Utf16ToUtf8(text) << "' ("
                << EncodingName(e) << "), options " << int(options | negate) << ", blocks of "
                << block << ", " << ModeName(linear);
          }
          ++cases;
        }
      }
    }
  }
  // Both outcomes must be well represented, or the comparison proves little.
  EXPECT_GT(found, cases / 5 / 8);
  EXPECT_LT(found, cases / 5 - cases / 5 / 8);
}

// Long texts, so that the skip loops run over whole chunks and many blocks: mostly filler,
// with near misses and now and then the phrase itself.
TEST(Differential, LongTexts) {
  std::mt19937 rng(99);
  // Only common letters in the phrases, so that no single byte is rare enough for memchr and
  // the skip loop pairs two bytes; 'i' also stands for the dotted capital I in UTF-8.
  const std::u16string pieces[] = {u"e",   u" ",      u".",  u"tea",       u"at ",
                                   u"a t", u"Et",     u"s",  u"nE",        u"\u00E9t",
                                   u"o",   u"\u0130", u"iT", u"\U0001F600"};
  const std::u16string phrases[] = {u"tea", u"at e", u"e.at", u"set", u"ite", u"one s", u"ate"};
  int found = 0, cases = 0;
  for (int n = 0; n < 300; ++n) {
    std::u16string text;
    const std::size_t length = 150 + rng() % 700;
    const std::u16string& phrase = phrases[rng() % std::size(phrases)];
    while (text.size() < length) {
      text += pieces[rng() % std::size(pieces)];
      if (rng() % 400 == 0) text += phrase;
    }
    for (const Encoding e : EncodingsOfThisCodePage()) {
      std::string file;
      if (!EncodeFile(platform::Utf16ToUtf8(text), e, file)) continue;  // not in the page
      for (const TContentSearchOptions options : {0, int(csoCaseSensitive), int(csoWholeWord)}) {
        Rules rules;
        rules.eightBit = e == Encoding::EightBit;
        rules.caseSensitive = (options & csoCaseSensitive) != 0;
        bool expected = false;
        if (rules.eightBit) {
          CharSeq t;
          Units p;
          for (const char c : EncodeText(text, e))
            t.push_back({char16_t(static_cast<unsigned char>(c))});
          const TStringVariants variants = VariantsOf(platform::Utf16ToUtf8(phrase));
          for (const char c : variants.Ansi) p.push_back(char16_t(static_cast<unsigned char>(c)));
          expected = variants.AnsiHeld && Reference(t, p, rules, options & csoWholeWord);
        } else {
          const CharSeq t =
              (e == Encoding::Utf16Le || e == Encoding::Utf16Be) ? UnitsOf(text) : CharsOf(text);
          expected =
              Reference(t, Units(phrase.begin(), phrase.end()), rules, options & csoWholeWord);
        }
        found += expected;
        for (const std::size_t block :
             {std::size_t(7), std::size_t(64), std::size_t(250), ScanBufferSize}) {
          for (const bool linear : kBothModes) {
            ASSERT_EQ(Scan(file, platform::Utf16ToUtf8(phrase), options, block, linear), expected)
                << "phrase '" << platform::Utf16ToUtf8(phrase) << "' in " << EncodingName(e)
                << ", options " << int(options) << ", blocks of " << block << ", case " << n << ", "
                << ModeName(linear);
          }
          ++cases;
        }
      }
    }
  }
  EXPECT_GT(found, cases / 4 / 10);
  EXPECT_LT(found, cases / 4 - cases / 4 / 10);
}

// UTF-8 that is not all valid: a character is a valid sequence or a single stray byte; the
// character after an occurrence is its first byte plus the continuation bytes that follow.
struct RawChar {
  std::size_t start, length;
  Units units;
};

std::vector<RawChar> SplitUtf8(const std::string& bytes) {
  std::vector<RawChar> out;
  for (std::size_t i = 0; i < bytes.size();) {
    RawChar ch{i, 1, {}};
    for (std::size_t n = 4; n >= 2; --n) {
      if (i + n > bytes.size()) continue;
      const std::string piece = bytes.substr(i, n);
      const std::u16string units = platform::Utf8ToUtf16(piece);
      // One character that encodes back to the same bytes, and not a stray byte's stand-in.
      if (CharsOf(units).size() == 1 && platform::Utf16ToUtf8(units) == piece &&
          !(units.size() == 1 && units[0] >= 0xDC80 && units[0] <= 0xDCFF)) {
        ch.length = n;
        ch.units.assign(units.begin(), units.end());
        break;
      }
    }
    if (ch.units.empty()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      ch.units = {char16_t(b < 0x80 ? b : 0xDC00 + b)};
    }
    out.push_back(ch);
    i += ch.length;
  }
  return out;
}

bool NextWordAt(const std::string& bytes, std::size_t e) {
  if (e >= bytes.size()) return false;
  std::string ch(1, bytes[e]);
  if (static_cast<unsigned char>(bytes[e]) >= 0x80)
    for (std::size_t i = e + 1;
         i < bytes.size() && ch.size() < 8 && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80;
         ++i)
      ch += bytes[i];
  const std::u16string units = platform::Utf8ToUtf16(ch);
  if (units.size() != 1 || platform::Utf16ToUtf8(units) != ch) return false;
  if (units[0] >= 0xD800 && units[0] <= 0xDFFF) return false;
  return CharTables().WideNonWordChars[units[0]] == 0;
}

TEST(Differential, StrayBytesInUtf8) {
  std::mt19937 rng(7);
  const unsigned char bytes[] = {'a',  'A',  ' ',  0xC3, 0xA9, 0x89, 0xE2,
                                 0x84, 0xAA, 0x80, 0xF0, 0x9F, 0x98};
  const std::u16string phraseChars[] = {u"a", u"A", u"\u00E9", u"\u00C9", u"\u212A", u" ", u"k"};
  int found = 0, cases = 0;
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    const std::size_t length = rng() % 15;
    for (std::size_t i = 0; i < length; ++i) text += char(bytes[rng() % std::size(bytes)]);
    std::u16string phrase;
    for (std::size_t i = 0, l = 1 + rng() % 3; i < l; ++i)
      phrase += phraseChars[rng() % std::size(phraseChars)];
    const std::string phraseUtf8 = platform::Utf16ToUtf8(phrase);
    const TStringVariants variants = VariantsOf(phraseUtf8);
    const auto chars = SplitUtf8(text);
    CharSeq seq;
    std::vector<bool> nextWord;
    for (const RawChar& ch : chars) {
      seq.push_back(ch.units);
      nextWord.push_back(NextWordAt(text, ch.start));
    }
    nextWord.push_back(false);  // the end of the text
    for (const TContentSearchOptions options :
         {0, int(csoCaseSensitive), int(csoWholeWord), int(csoCaseSensitive | csoWholeWord)}) {
      Rules rules;
      rules.caseSensitive = (options & csoCaseSensitive) != 0;
      const bool expected = Reference(seq, Units(phrase.begin(), phrase.end()), rules,
                                      options & csoWholeWord, &nextWord);
      found += expected;
      for (const std::size_t block :
           {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), ScanBufferSize}) {
        for (const bool linear : kBothModes) {
          ASSERT_EQ(Scan("\xEF\xBB\xBF" + text, variants, options, block, linear), expected)
              << "phrase '" << phraseUtf8 << "', " << text.size() << " bytes, options "
              << int(options) << ", blocks of " << block << ", " << ModeName(linear);
        }
        ++cases;
      }
    }
  }
  EXPECT_GT(found, cases / 5 / 20);
}

// Runs of one letter, long enough that confirming candidates outgrows the text: the scan goes on
// in linear mode somewhere inside, and the occurrences before, across and after that place are
// found as the reference finds them.
TEST(Differential, RunsThatGoLinear) {
  std::mt19937 rng(31);
  const std::u16string letters[][2] = {{u"a", u"A"}, {u"\u00E4", u"\u00C4"}};
  const std::u16string breaks[] = {u" ", u"b", u".", u"B"};
  int found = 0, cases = 0, linear = 0;
  for (int n = 0; n < 80; ++n) {
    const auto& letter = letters[rng() % 2];
    auto pick = [&] { return letter[rng() % 4 == 0 ? 1 : 0]; };
    std::u16string phrase;
    const std::size_t length = 6 + rng() % 20;
    for (std::size_t i = 0; i < length; ++i) phrase += pick();
    if (rng() % 2 == 0) phrase += breaks[rng() % std::size(breaks)];
    std::u16string text;
    const std::size_t textLength = 1500 + rng() % 3000;
    while (text.size() < textLength) {
      if (rng() % 40 == 0) text += phrase;
      for (std::size_t i = 0, run = 1 + rng() % (3 * length); i < run; ++i) text += pick();
      text += breaks[rng() % std::size(breaks)];
    }
    for (const Encoding e : EncodingsOfThisCodePage()) {
      std::string file;
      ASSERT_TRUE(EncodeFile(platform::Utf16ToUtf8(text), e, file));
      const std::string phraseUtf8 = platform::Utf16ToUtf8(phrase);
      for (const TContentSearchOptions options :
           {0, int(csoCaseSensitive), int(csoWholeWord), int(csoCaseSensitive | csoWholeWord)}) {
        Rules rules;
        rules.eightBit = e == Encoding::EightBit;
        rules.caseSensitive = (options & csoCaseSensitive) != 0;
        bool expected = false;
        if (rules.eightBit) {
          CharSeq t;
          Units p;
          for (const char c : EncodeText(text, e))
            t.push_back({char16_t(static_cast<unsigned char>(c))});
          for (const char c : VariantsOf(phraseUtf8).Ansi)
            p.push_back(char16_t(static_cast<unsigned char>(c)));
          expected = Reference(t, p, rules, options & csoWholeWord);
        } else {
          const CharSeq t =
              (e == Encoding::Utf16Le || e == Encoding::Utf16Be) ? UnitsOf(text) : CharsOf(text);
          expected =
              Reference(t, Units(phrase.begin(), phrase.end()), rules, options & csoWholeWord);
        }
        found += expected;
        for (const std::size_t block :
             {std::size_t(1), std::size_t(7), std::size_t(64), std::size_t(1000), ScanBufferSize}) {
          MemoryReader reader(file);
          scan::ScanProbe probe;
          ASSERT_EQ(StreamContainsPhrase(reader, VariantsOf(phraseUtf8), options, block, &probe),
                    expected)
              << "phrase '" << phraseUtf8 << "' in " << EncodingName(e) << ", options "
              << int(options) << ", blocks of " << block << ", case " << n;
          linear += probe.wentLinear;
          ++cases;
        }
      }
    }
  }
  // Many scans must really change mode, and both outcomes must be well represented.
  EXPECT_GT(linear, cases / 3);
  EXPECT_GT(found, cases / 10);
  EXPECT_LT(found, cases - cases / 10);
}

}  // namespace
}  // namespace vindrel::test
