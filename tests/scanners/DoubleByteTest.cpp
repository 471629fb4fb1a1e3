// 8-bit text in a double-byte code page (this suite runs with VINDREL_CODEPAGE set to 932,
// 936, 949 or 950): the character tables of the page, and a scan that stays linear.
#include <gtest/gtest.h>

#include <string>

#include "engine/BlockLoop.h"
#include "engine/CharTables.h"
#include "engine/PhraseScanners.h"
#include "tests/scanners/ScanSupport.h"

namespace vindrel::test {
namespace {

struct PageRow {
  const char* digits;  // the end of the page's name
  unsigned char lead, notLead, trail, notTrail;
  std::uint16_t upper, lower;  // a full-width capital and its small letter
  std::uint16_t letter, mark;  // a word character and one that is none
};

const PageRow kPages[] = {
    {"932", 0xE0, 0xA0, 0x80, 0x7F, 0x8260, 0x8281, 0x82A0, 0x8141},  // Ａ ａ あ 、
    {"936", 0xFE, 0x80, 0x40, 0x7F, 0xA3C1, 0xA3E1, 0xD6D0, 0xA1A2},  // Ａ ａ 中 、
    {"949", 0xB0, 0x80, 0x41, 0x40, 0xA3C1, 0xA3E1, 0xB0A1, 0xA1A2},  // Ａ ａ 가 、
    {"950", 0xA4, 0x80, 0xA1, 0x7F, 0xA2CF, 0xA2E9, 0xA4A4, 0xA142},  // Ａ ａ 中 、
};

const PageRow* ThisPage() {
  const std::string& name = CharTables().CodePage;
  for (const PageRow& row : kPages)
    if (name.ends_with(row.digits)) return &row;
  return nullptr;
}

TEST(DoubleByte, TablesOfThePage) {
  const TCharTables& t = CharTables();
  const PageRow* page = ThisPage();
  ASSERT_NE(page, nullptr) << "run with VINDREL_CODEPAGE=932, 936, 949 or 950, not " << t.CodePage;
  ASSERT_TRUE(t.AnsiIsDbcs);
  EXPECT_EQ(t.AnsiLeadBytes[page->lead], 1);
  EXPECT_EQ(t.AnsiLeadBytes[page->notLead], 0);
  EXPECT_EQ(t.AnsiTrailBytes[page->trail], 1);
  EXPECT_EQ(t.AnsiTrailBytes[page->notTrail], 0);
  for (int b = 0; b < 0x40; ++b) {
    EXPECT_EQ(t.AnsiLeadBytes[b], 0) << b;
    EXPECT_EQ(t.AnsiTrailBytes[b], 0) << b;  // control codes, digits and most signs stand alone
  }
  EXPECT_EQ(t.AnsiLowerMap['A'], 'a');
  EXPECT_EQ(t.AnsiPairLowerMap[page->upper], page->lower);
  EXPECT_EQ(t.AnsiPairLowerMap[page->lower], page->lower);
  EXPECT_EQ(t.AnsiPairLowerMap[page->letter], page->letter);
  EXPECT_EQ(t.AnsiPairNonWordChars[page->upper], 0);
  EXPECT_EQ(t.AnsiPairNonWordChars[page->letter], 0);
  EXPECT_EQ(t.AnsiPairNonWordChars[page->mark], 1);
}

// Where characters begin is known only from the first byte, so every scan runs the phrase's
// automaton, which looks at each character once: a text that nearly holds the phrase
// everywhere costs no more than two steps per character.
TEST(DoubleByte, AScanStaysLinear) {
  ASSERT_NE(ThisPage(), nullptr) << CharTables().CodePage;
  const std::string unit = EncodeText(u"\u4E00", Encoding::EightBit);  // 一, two bytes
  ASSERT_EQ(unit.size(), 2u);
  std::string text;
  for (int i = 0; i < 200000; ++i) text += unit;
  std::u16string phrase(500, u'\u4E00');
  phrase += u'x';
  TStringVariants variants;
  MakeStringVariants(phrase, variants);
  for (const TContentSearchOptions options : {0, int(csoWholeWord), int(csoCaseSensitive)}) {
    MemoryReader reader(MemoryReader::Borrow{}, text);
    reader.SetLogging(false);
    scan::ScanProbe probe;
    EXPECT_FALSE(StreamContainsPhrase(reader, variants, options, 4096, &probe));
    EXPECT_TRUE(probe.wentLinear);
    EXPECT_LE(probe.steps, 2u * 200000u) << int(options);
    EXPECT_GE(probe.steps, 200000u) << int(options);
  }
}

}  // namespace
}  // namespace vindrel::test
