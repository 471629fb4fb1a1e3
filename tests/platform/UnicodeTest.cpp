// Lossless conversion between bytes and UTF-16.
#include <gtest/gtest.h>

#include <random>

#include "platform/Unicode.h"

namespace vindrel::platform {
namespace {

struct Case {
  std::string bytes;
  std::u16string units;
};

TEST(Unicode, DecodesValidTextAndEscapesStrayBytes) {
  const Case cases[] = {
      {"", u""},
      {"plain.txt", u"plain.txt"},
      {"caf\xC3\xA9", u"caf\u00E9"},
      {"\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      // Latin-1 bytes that are no valid UTF-8: each one stands alone.
      {"caf\xE9", u"caf\xDCE9"},
      {"\xFF\xFE", u"\xDCFF\xDCFE"},
      // An encoded surrogate and an overlong form are not valid UTF-8 either.
      {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
      {"\xC0\xAF", u"\xDCC0\xDCAF"},
      // A sequence cut short, then a good character.
      {"\xE4\xB8"
       "a",
       u"\xDCE4\xDCB8"
       u"a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.bytes), c.units) << c.bytes;
    EXPECT_EQ(Utf16ToUtf8(c.units), c.bytes) << c.bytes;
  }
}

TEST(Unicode, EveryByteStringSurvivesTheRoundTrip) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(0, 12), byte(0, 255), pick(0, 9);
  // Favour the bytes that start and continue sequences, where the edge cases are.
  const unsigned char interesting[] = {0x80, 0xBF, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5};
  for (int i = 0; i < 20000; ++i) {
    std::string bytes;
    for (int n = length(random); n > 0; --n)
      bytes.push_back(char(pick(random) < 5 ? interesting[pick(random)] : byte(random)));
    ASSERT_EQ(Utf16ToUtf8(Utf8ToUtf16(bytes)), bytes);
  }
}

TEST(Unicode, LoneSurrogatesThatNoByteMadeBecomeReplacementCharacters) {
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                        u"b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf16ToUtf8(u"\xDC7F"), "\xEF\xBF\xBD");
}

// The one-character coder that the scanners decode with: every code point's form is valid,
// decodes back, and every prefix of it is incomplete rather than invalid.
TEST(Unicode, EveryCodePointEncodesAndDecodesOneCharacterAtATime) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (IsSurrogate(cp)) continue;
    char form[4] = {};
    const int n = EncodeUtf8(cp, form);
    const auto* s = reinterpret_cast<const unsigned char*>(form);
    ASSERT_EQ(Utf8SequenceLength(s[0]), n) << std::hex << std::uint32_t(cp);
    if (n > 1) {
      ASSERT_EQ(CheckUtf8Sequence(s, n, n), Utf8Sequence::Valid) << std::hex << std::uint32_t(cp);
      ASSERT_EQ(std::uint32_t(Utf8CodePoint(s, n)), std::uint32_t(cp))
          << std::hex << std::uint32_t(cp);
      for (int k = 1; k < n; ++k)
        ASSERT_EQ(CheckUtf8Sequence(s, k, n), Utf8Sequence::Incomplete)
            << std::hex << std::uint32_t(cp);
    }
    char16_t units[2] = {};
    const int count = EncodeUtf16(cp, units);
    ASSERT_EQ(count, cp < 0x10000 ? 1 : 2);
    std::size_t i = 0;
    ASSERT_EQ(std::uint32_t(NextCodePoint(std::u16string_view(units, count), i)),
              std::uint32_t(cp));
    ASSERT_EQ(i, static_cast<std::size_t>(count));
  }
}

TEST(Unicode, SequencesThatAreNoCharacterAreInvalid) {
  const struct {
    std::string bytes;
    int length;  // as the lead announces it
  } cases[] = {
      {"\xE0\x80\x80", 3},      // overlong
      {"\xE0\x9F\xBF", 3},      // overlong, the largest
      {"\xED\xA0\x80", 3},      // an encoded surrogate
      {"\xF0\x8F\xBF\xBF", 4},  // overlong
      {"\xF4\x90\x80\x80", 4},  // past U+10FFFF
      {"\xC3\x28", 2},          // no continuation
      {"\xE4\xB8\x41", 3},      // broken off at the last byte
  };
  for (const auto& c : cases) {
    const auto* s = reinterpret_cast<const unsigned char*>(c.bytes.data());
    ASSERT_EQ(Utf8SequenceLength(s[0]), c.length);
    EXPECT_EQ(CheckUtf8Sequence(s, c.bytes.size(), c.length), Utf8Sequence::Invalid);
  }
  for (const unsigned char lead : {0x80, 0xBF, 0xC0, 0xC1, 0xF5, 0xFF})
    EXPECT_EQ(Utf8SequenceLength(lead), 0) << int(lead);
  // A lone surrogate stands for itself; the unit after a pair is not part of it.
  const std::u16string text = u"\xDC41\U0001F600x";
  std::size_t i = 0;
  EXPECT_EQ(std::uint32_t(NextCodePoint(text, i)), 0xDC41u);
  EXPECT_EQ(std::uint32_t(NextCodePoint(text, i)), 0x1F600u);
  EXPECT_EQ(std::uint32_t(NextCodePoint(text, i)), std::uint32_t{'x'});
  EXPECT_EQ(i, text.size());
}

}  // namespace
}  // namespace vindrel::platform
