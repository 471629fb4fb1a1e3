// 8-bit text in a single-byte code page (this suite runs with VINDREL_CODEPAGE=windows-1252).
#include <gtest/gtest.h>

#include <string>

#include "engine/CharTables.h"
#include "engine/PhraseScanners.h"
#include "tests/scanners/ScanSupport.h"

namespace vindrel::test {
namespace {

using namespace std::string_literals;

class EightBit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(CharTables().AnsiIsUtf8) << "run with VINDREL_CODEPAGE=windows-1252";
    ASSERT_EQ(CharTables().CodePage, "windows-1252");
  }
};

TEST_F(EightBit, PhraseFormInTheCodePage) {
  EXPECT_EQ(VariantsOf("caf\xC3\xA9").Ansi, "caf\xE9");
  EXPECT_TRUE(VariantsOf("caf\xC3\xA9").AnsiHeld);
  EXPECT_FALSE(VariantsOf("\xE4\xB8\xAD\xE6\x96\x87").AnsiHeld);  // 中文: not in the page
  EXPECT_EQ(VariantsOf("\xE4\xB8\xAD\xE6\x96\x87").Utf8, "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(VariantsOf("\xE2\x82\xAC").Ansi, "\x80");  // the euro sign has a byte of its own
  EXPECT_TRUE(VariantsOf("\xE2\x82\xAC").AnsiHeld);
  EXPECT_TRUE(VariantsOf("a ? b").AnsiHeld);    // a '?' of its own is held
  EXPECT_TRUE(VariantsOf("caf\xE9").AnsiHeld);  // a byte that was not UTF-8 stands for itself
  EXPECT_EQ(VariantsOf("caf\xE9").Ansi, "caf\xE9");
}

// A phrase the page cannot hold has no 8-bit form: the '?' that stands for what the page
// lacks finds nothing, while text with a mark still holds the phrase itself.
TEST_F(EightBit, APhraseThePageCannotHoldIsNeverFoundIn8BitText) {
  const std::string questions = "a ? b : c ?? ?????? ??????????";
  const char* const phrases[] = {"\xE6\x97\xA5", "\xF0\x9F\x98\x80",
                                 "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                                 "x\xE6\x97\xA5"};
  for (const char* phrase : phrases) {
    for (const TContentSearchOptions options : {0, int(csoCaseSensitive), int(csoWholeWord)}) {
      EXPECT_FALSE(Scan(questions, phrase, options, ScanBufferSize)) << phrase;
      EXPECT_TRUE(Scan(questions, phrase, options | csoNegate, ScanBufferSize)) << phrase;
    }
    const std::string text = std::string("x ") + phrase + " y";
    for (const Encoding e : {Encoding::Utf16Le, Encoding::Utf16Be, Encoding::Utf8Marked}) {
      std::string file;
      ASSERT_TRUE(EncodeFile(text, e, file));
      EXPECT_TRUE(Scan(file, phrase, 0, ScanBufferSize)) << phrase << " " << EncodingName(e);
      EXPECT_FALSE(Scan(file, phrase, csoNegate, ScanBufferSize)) << phrase;
    }
  }
}

struct Row {
  const char* phrase;
  TContentSearchOptions options;
  std::string file;
  bool expected;
};

const Row kRows[] = {
    {"caf\xC3\xA9", 0, "le CAF\xC9 noir"s, true},
    {"caf\xC3\xA9", csoCaseSensitive, "le CAF\xC9 noir"s, false},
    {"CAF\xC3\x89", csoCaseSensitive, "le CAF\xC9 noir"s, true},
    {"\xE4\xB8\xAD\xE6\x96\x87", 0, "x??y"s, false},
    {"\xE4\xB8\xAD\xE6\x96\x87", 0, "x?y"s, false},
    {"\xC3\xBC"
     "ber",
     csoWholeWord,
     "Gr\xFC\xDF"
     "e \xFC"
     "ber alles"s,
     true},
    {"\xC3\xBC"
     "ber",
     0,
     "\xDC"
     "BER"s,
     true},
    {"caf", csoWholeWord, "caf\xE9"s, false},
    {"cat", csoWholeWord,
     "\xAB"
     "cat\xBB"s,
     true},  // guillemets are not word characters
    // A UTF-8 file without a mark is 8-bit text here: 'é' is two other characters.
    {"caf\xC3\xA9", 0, "caf\xC3\xA9"s, false},
    {"caf\xC3\xA9", 0,
     "\xEF\xBB\xBF"
     "CAF\xC3\x89"s,
     true},
    {"\xE2\x82\xAC"
     "5",
     0,
     "cost \x80"
     "5"s,
     true},
};

TEST_F(EightBit, Rows) {
  for (const Row& row : kRows) {
    for (const std::size_t block :
         {std::size_t(1), std::size_t(2), std::size_t(7), ScanBufferSize}) {
      EXPECT_EQ(Scan(row.file, row.phrase, row.options, block), row.expected)
          << "phrase '" << row.phrase << "' options " << int(row.options) << ", blocks of "
          << block;
      EXPECT_EQ(Scan(row.file, row.phrase, row.options | csoNegate, block), !row.expected);
    }
  }
}

TEST_F(EightBit, TablesFoldTheCodePage) {
  // É (C9) folds to é (E9); the scanner compares through this table.
  EXPECT_EQ(CharTables().AnsiLowerMap[0xC9], 0xE9);
  EXPECT_EQ(CharTables().AnsiNonWordChars[0xE9], 0);
  EXPECT_EQ(CharTables().AnsiNonWordChars[0xAB], 1);
}

}  // namespace
}  // namespace vindrel::test
