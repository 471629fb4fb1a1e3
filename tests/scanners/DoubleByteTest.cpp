// 8-bit text in a double-byte code page (this suite runs with VINDREL_CODEPAGE set to 932,
// 936, 949 or 950): the character tables of the page, and a scan that stays linear.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/BlockLoop.h"
#include "engine/CharTables.h"
#include "engine/PhraseScanners.h"
#include "tests/scanners/ScanSupport.h"
#include "tests/support/ReferenceSearch.h"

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

// Random texts of lead bytes that are trail bytes too, trail bytes that are ASCII letters
// and '\\', bytes that are neither, and bytes of the page's letters, against the reference
// that decodes the whole text first: every phrase is looked for in every block size, so
// characters, occurrences and the whole-word look-ahead straddle blocks everywhere.
TEST(DoubleByte, ScansAgreeWithTheReference) {
  const PageRow* page = ThisPage();
  ASSERT_NE(page, nullptr) << CharTables().CodePage;
  const TCharTables& t = CharTables();
  std::vector<char> alphabet = {'a', 'A', 't', 'T', '\\', '@', ' ', '\n', char(page->lead)};
  for (const std::uint16_t pair : {page->upper, page->lower, page->letter, page->mark}) {
    alphabet.push_back(char(pair >> 8));
    alphabet.push_back(char(pair & 0xFF));
  }
  // A lead byte that is also a trail byte, when the page has one.
  for (int b = 0x80; b < 256; ++b)
    if (t.AnsiLeadBytes[b] != 0 && t.AnsiTrailBytes[b] != 0) {
      alphabet.push_back(char(b));
      break;
    }
  std::mt19937 rng(20261218);
  const std::size_t blocks[] = {1, 2, 3, 7, ScanBufferSize};
  int found = 0, cases = 0;
  for (int n = 0; n < 3000; ++n) {
    std::string text, phrase;
    const std::size_t textLength = rng() % 16;
    for (std::size_t i = 0; i < textLength; ++i) text += alphabet[rng() % alphabet.size()];
    // Half the phrases are bytes of the text, so that occurrences, whole or not, are common.
    if (n % 2 == 0 && !text.empty()) {
      const std::size_t from = rng() % text.size();
      phrase = text.substr(from, 1 + rng() % 4);
    } else {
      const std::size_t phraseLength = 1 + rng() % 3;
      for (std::size_t i = 0; i < phraseLength; ++i) phrase += alphabet[rng() % alphabet.size()];
    }
    for (const TContentSearchOptions options :
         {0, int(csoCaseSensitive), int(csoWholeWord), int(csoCaseSensitive | csoWholeWord)}) {
      const bool expected = ReferenceSearchDoubleByte(text, phrase, options);
      found += expected ? 1 : 0;
      for (const std::size_t block : blocks) {
        MemoryReader reader(MemoryReader::Borrow{}, text);
        reader.SetLogging(false);
        ASSERT_EQ(ScanAnsiStream(reader, phrase, options, block), expected)
            << "phrase " << ::testing::PrintToString(phrase) << " text "
            << ::testing::PrintToString(text) << " options " << int(options) << ", blocks of "
            << block;
        ++cases;
      }
    }
  }
  EXPECT_GT(found, 1000);  // the phrases are found often enough to test acceptance
  EXPECT_GT(cases, 50000);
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
