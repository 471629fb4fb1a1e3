// The character tables and the filter mask matcher.
#include <gtest/gtest.h>

#include <random>

#include "engine/CharTables.h"
#include "platform/Unicode.h"
#include "tests/support/ReferenceMatch.h"

namespace vindrel {
namespace {

// Checks the folding and word-character tables, whole where a rule covers every entry and by
// samples elsewhere, then the mask matcher. The matcher is held against hand-written verdicts and
// against a reference matcher on random input. The hand-written table tests the reference as well,
// so that its verdicts carry weight in the random test.
TEST(CharTables, Contents) {
  const TCharTables& t = CharTables();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(t.AnsiIdentityMap[i], i);
  for (int u = 0; u < 65536; ++u) ASSERT_EQ(t.WideIdentityMap[u], u);
  EXPECT_EQ(t.AnsiLowerMap['A'], 'a');
  EXPECT_EQ(t.WideLowerMap[u'A'], u'a');
  for (char16_t c : {u'a', u'0', u'9', u'_'}) {
    EXPECT_EQ(t.WideLowerMap[c], c);
    EXPECT_EQ(t.AnsiLowerMap[c], c);
  }
  EXPECT_EQ(t.WideLowerMap[0x00C9], 0x00E9);
  EXPECT_EQ(t.WideLowerMap[0x0141], 0x0142);
  EXPECT_EQ(t.WideLowerMap[0x0410], 0x0430);
  EXPECT_EQ(t.WideLowerMap[0x4E00], 0x4E00);
  EXPECT_EQ(t.WideLowerMap[0x6E00], 0x6E00);
  // 0 marks a letter or digit and 1 anything else. The underscore counts as a non-word character
  // here, unlike in regular expressions.
  for (char16_t c : {u'A', u'z', u'0', char16_t(0x00E9)}) EXPECT_EQ(t.WideNonWordChars[c], 0);
  for (char16_t c : {char16_t(0), u' ', u'_', u'.'}) EXPECT_EQ(t.WideNonWordChars[c], 1);
  EXPECT_EQ(t.AnsiLowerMap[0], 0);
  EXPECT_EQ(t.WideLowerMap[0], 0);
  EXPECT_EQ(t.AnsiNonWordChars[0], 1);
  EXPECT_EQ(t.AnsiNonWordChars['a'], 0);
  EXPECT_EQ(t.AnsiNonWordChars['_'], 1);
  // Only the zero character folds to zero, so folding can't put a terminator into the middle of a
  // text.
  for (int u = 1; u < 65536; ++u) ASSERT_NE(t.WideLowerMap[u], 0);
  for (int i = 1; i < 256; ++i) ASSERT_NE(t.AnsiLowerMap[i], 0);
}

TEST(CharTables, Utf8LocaleFoldsAndClassifiesAsciiOnly) {
  const TCharTables& t = CharTables();
  if (!t.AnsiIsUtf8) GTEST_SKIP() << "8-bit code page is " << t.CodePage;
  // In UTF-8 these bytes are parts of longer characters. Folding one by itself, say C3 to E3 as
  // Latin-1 would, turns C3 A9 into a broken sequence.
  for (int i = 0x80; i < 256; ++i) {
    EXPECT_EQ(t.AnsiLowerMap[i], i);
    EXPECT_EQ(t.AnsiNonWordChars[i], 1);
  }
}

using test::ReferenceMatch;

TEST(MatchFileMask, Table) {
  // The mask has to cover the whole name, and '*' also crosses slashes. A '?' at the end of the
  // mask may stand for nothing ("ab" fits "ab?"), but before other text it needs a character ("ac"
  // does not fit "a?c").
  const struct {
    std::u16string name, mask;
    bool result;
  } rows[] = {
      {u"readme.txt", u"*.txt", true},
      {u"README.TXT", u"*.txt", true},
      {u"readme.txt", u"*.doc", false},
      {u"readme", u"*.*", false},
      {u"readme.", u"*.*", true},
      {u"abc", u"", false},
      {u"", u"", true},
      {u"", u"?", true},
      {u"abc", u"*", true},
      {u"abc", u"a?c", true},
      {u"ac", u"a?c", false},
      {u"ab", u"ab?", true},
      {u"abc", u"ab?", true},
      {u"abcd", u"ab?", false},
      {u"a", u"a*?", true},
      {u"abc", u"a?", false},
      {u"abcc", u"a*c", true},
      {u"abcd", u"a*c", false},
      {u"axbcd", u"a*b?d", true},
      {u"ba", u"*a*a", false},
      {u"aba", u"*a*a", true},
      {u"mississippi", u"m*iss*ppi", true},
      {u"/data/temp/x.log", u"*/temp/*", true},
      {u"/data/x.tmp", u"x.tmp", false},
      {u"/data/x.tmp", u"*.TMP", true},
      {u"\u00C9T\u00C9.txt", u"\u00E9t\u00E9.*", true},
      {u"ab", u"a*?x", false},
      {u"abx", u"*?x", true},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(MatchFileMask(r.name, r.mask), r.result)
        << platform::Utf16ToUtf8(r.name) << " ~ " << platform::Utf16ToUtf8(r.mask);
    EXPECT_EQ(ReferenceMatch(r.name, r.mask), r.result) << "reference disagrees with the table";
  }
}

TEST(MatchFileMask, AgreesWithTheLiteralAlgorithmOnRandomInput) {
  std::mt19937 random(1234);
  // Few letters and short lengths, zero included, make matches and empty strings frequent; 'A'
  // beside 'a' brings in case folding.
  const std::u16string nameAlphabet = u"aAb.";
  const std::u16string maskAlphabet = u"aAb.*?";
  std::uniform_int_distribution<int> nameLength(0, 7), maskLength(0, 6);
  for (int i = 0; i < 50000; ++i) {
    std::u16string name, mask;
    for (int k = nameLength(random); k > 0; --k)
      name.push_back(nameAlphabet[random() % nameAlphabet.size()]);
    for (int k = maskLength(random); k > 0; --k)
      mask.push_back(maskAlphabet[random() % maskAlphabet.size()]);
    ASSERT_EQ(MatchFileMask(name, mask), ReferenceMatch(name, mask))
        << platform::Utf16ToUtf8(name) << " ~ " << platform::Utf16ToUtf8(mask);
  }
}

}  // namespace
}  // namespace vindrel
