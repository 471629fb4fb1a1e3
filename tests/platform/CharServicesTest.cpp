// Character services: lower case, word characters, the byte tables of code pages,
// case-insensitive comparison.
#include <gtest/gtest.h>

#include <string>

#include "platform/CharServices.h"

namespace vindrel::platform {
namespace {

TEST(CharServices, LowerUnitIsPerUnitAndNeverZero) {
  EXPECT_EQ(LowerUnit(u'A'), u'a');
  EXPECT_EQ(LowerUnit(u'a'), u'a');
  EXPECT_EQ(LowerUnit(u'_'), u'_');
  EXPECT_EQ(LowerUnit(0x00C9), 0x00E9);
  EXPECT_EQ(LowerUnit(0x0141), 0x0142);
  EXPECT_EQ(LowerUnit(0x0410), 0x0430);
  EXPECT_EQ(LowerUnit(0x4E00), 0x4E00);
  EXPECT_EQ(LowerUnit(0xD801), 0xD801);
  EXPECT_EQ(LowerUnit(0xDC00), 0xDC00);
  for (std::uint32_t u = 1; u < 0x10000; ++u) ASSERT_NE(LowerUnit(char16_t(u)), 0) << u;
}

TEST(CharServices, AlphaNumeric) {
  for (char16_t c : {u'A', u'z', u'0', char16_t(0x00E9), char16_t(0x4E2D)})
    EXPECT_TRUE(IsAlphaNumericUnit(c)) << int(c);
  for (char16_t c : {char16_t(0), u' ', u'_', u'.', char16_t(0xD800), char16_t(0xDC41)})
    EXPECT_FALSE(IsAlphaNumericUnit(c)) << int(c);
}

TEST(CharServices, CompareTextIgnoreCase) {
  EXPECT_EQ(CompareTextIgnoreCase(u"*.TXT", u"*.txt"), 0);
  EXPECT_EQ(CompareTextIgnoreCase(u"\u00C9T\u00C9", u"\u00E9t\u00E9"), 0);
  EXPECT_NE(CompareTextIgnoreCase(u"*.txt", u"*.doc"), 0);
}

// Windows names folders without regard to case (tests/win32 has its side).
TEST(CharServices, SameFolderNameIsExactOnPosix) {
  EXPECT_TRUE(SameFolderName(u"/data/", u"/data/"));
  EXPECT_FALSE(SameFolderName(u"/data/", u"/DATA/"));
}

TEST(CharServices, FoldCaseAgreesWithTheComparison) {
  const char16_t* texts[] = {u"*.TXT",
                             u"*.txt",
                             u"stra\u00DFe",
                             u"STRASSE",
                             u"\u00C9T\u00C9",
                             u"\u00E9t\u00E9",
                             u"\u017Fun",
                             u"SUN",
                             u"\u03A3\u03C2",
                             u"\u03C3\u03C3",
                             u"",
                             u"\x00C9\xDC80"};
  for (const char16_t* a : texts)
    for (const char16_t* b : texts)
      EXPECT_EQ(FoldCase(a) == FoldCase(b), CompareTextIgnoreCase(a, b) == 0);
}

// Windows keys its comparison differently; on POSIX the key is the Unicode case folding.
TEST(CharServices, FoldCaseIsTheUnicodeFoldingOnPosix) {
  EXPECT_EQ(FoldCase(u"STRASSE"), u"strasse");
  EXPECT_EQ(FoldCase(u"Stra\u00DFe"), u"strasse");  // longer than what it folds
}

TEST(CharServices, SingleByteCodePage) {
  CodePage page("windows-1252");
  EXPECT_FALSE(page.IsUtf8());
  EXPECT_EQ(page.ToUnicode(0xC9), char32_t(0xC9));
  EXPECT_EQ(page.ToUnicode(0x80), char32_t(0x20AC));  // the euro sign
  EXPECT_EQ(page.FromUnicode(0x20AC), 0x80);
  EXPECT_EQ(page.Encode(u"caf\u00E9 \u4E2D\u6587"), "caf\xE9 ??");
  EXPECT_EQ(page.Encode(u"\U0001F600"), "?");
}

// A lead byte and the trail byte after it are one character of a double-byte page; a byte
// that is no lead byte stands alone.
TEST(CharServices, DoubleByteCodePages) {
  const struct {
    const char* name;
    unsigned char lead, notLead;
    unsigned char trail;
    char32_t pair;
  } rows[] = {
      {"932", 0x83, 0xA1, 0x5C, 0x30BD},  // ソ; A1 is a half-width katakana alone
      {"936", 0x81, 0x80, 0x40, 0x4E02},  // 丂
      {"949", 0xB0, 0x80, 0xA1, 0xAC00},  // 가
      {"950", 0xA4, 0x80, 0x40, 0x4E00},  // 一
  };
  for (const auto& row : rows) {
    const CodePage page(row.name);
    EXPECT_TRUE(page.DoubleByte()) << row.name;
    EXPECT_TRUE(page.IsLeadByte(row.lead)) << row.name;
    EXPECT_FALSE(page.IsLeadByte(row.notLead)) << row.name;
    EXPECT_FALSE(page.IsLeadByte('A')) << row.name;
    EXPECT_EQ(page.PairToUnicode(row.lead, row.trail), row.pair) << row.name;
    EXPECT_FALSE(page.PairToUnicode(row.lead, '\n').has_value()) << row.name;
    EXPECT_FALSE(page.PairToUnicode('A', 'A').has_value()) << row.name;
    EXPECT_EQ(page.ToUnicode('A'), char32_t('A')) << row.name;
    EXPECT_FALSE(page.ToUnicode(row.lead).has_value()) << row.name;
  }
  EXPECT_EQ(CodePage("932").ToUnicode(0xB1), char32_t(0xFF71));  // ｱ
  EXPECT_FALSE(CodePage("windows-1252").DoubleByte());
  EXPECT_FALSE(CodePage("windows-1252").IsLeadByte(0x83));
  EXPECT_FALSE(CodePage("UTF-8").DoubleByte());
}

TEST(CharServices, Utf8CodePageAndUnknownNames) {
  CodePage utf8("UTF-8");
  EXPECT_TRUE(utf8.IsUtf8());
  EXPECT_EQ(utf8.ToUnicode('a'), char32_t('a'));
  EXPECT_FALSE(utf8.ToUnicode(0xC3).has_value());
  EXPECT_THROW(CodePage("no-such-codepage-here"), std::runtime_error);
}

}  // namespace
}  // namespace vindrel::platform
