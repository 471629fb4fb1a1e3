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

}  // namespace
}  // namespace vindrel::platform
