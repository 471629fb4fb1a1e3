// Every scanner stays linear in the text whatever the phrase: a megabyte that nearly holds the
// phrase everywhere costs the scan no more than three times a megabyte of plain text. The work
// is the scan's own count of units looked at and compared (ScanProbe), not the clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/BlockLoop.h"
#include "engine/CharTables.h"
#include "engine/PhraseScanners.h"
#include "platform/Unicode.h"
#include "tests/scanners/ScanSupport.h"

namespace vindrel::test {
namespace {

constexpr TContentSearchOptions CS = csoCaseSensitive;
constexpr TContentSearchOptions WW = csoWholeWord;
constexpr std::size_t kTextBytes = 1 << 20;

enum class Scanner { EightBit, Utf8, Utf16 };

const char* ScannerName(Scanner s) {
  switch (s) {
    case Scanner::EightBit:
      return "8-bit";
    case Scanner::Utf8:
      return "UTF-8";
    case Scanner::Utf16:
      return "UTF-16";
  }
  return "?";
}

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// `utf8` repeated until the text fills kTextBytes in the scanner's encoding (no mark).
std::string TextOf(std::string_view utf8, Scanner s) {
  std::string piece(utf8);
  if (s == Scanner::Utf16) piece = EncodeText(platform::Utf8ToUtf16(utf8), Encoding::Utf16Le);
  if (s == Scanner::EightBit) piece = EncodeText(platform::Utf8ToUtf16(utf8), Encoding::EightBit);
  std::string text = Repeat(piece, kTextBytes / piece.size() + 1);
  text.resize(kTextBytes - kTextBytes % piece.size());
  return text;
}

struct Outcome {
  bool found;
  scan::ScanProbe probe;
};

Outcome ScanOnce(Scanner s, const std::string& phraseUtf8, TContentSearchOptions options,
                 const std::string& text) {
  MemoryReader reader(MemoryReader::Borrow{}, text);
  Outcome out{};
  switch (s) {
    case Scanner::EightBit:
      out.found =
          ScanAnsiStream(reader, VariantsOf(phraseUtf8).Ansi, options, ScanBufferSize, &out.probe);
      break;
    case Scanner::Utf8:
      out.found = ScanUtf8Stream(reader, phraseUtf8, options, ScanBufferSize, &out.probe);
      break;
    case Scanner::Utf16:
      out.found = ScanWideStream(reader, platform::Utf8ToUtf16(phraseUtf8), options, false,
                                 ScanBufferSize, &out.probe);
      break;
  }
  return out;
}

struct Row {
  Scanner scanner;
  std::string phrase;
  TContentSearchOptions options;
  std::string pathological;  // repeated to fill the text
  bool found;                // in the pathological text
};

const std::string kA1000 = Repeat("a", 1000);
const std::string kUmlautB = Repeat("\xC3\x84", 1000) + "b";  // 1,000 'Ä', then 'b'
const std::string kUmlaut = Repeat("\xC3\xA4", 1000);         // 1,000 'ä'

const Row kRows[] = {
    // The cases: any case and whole word over one letter, and a multi-byte fold.
    {Scanner::EightBit, kA1000, WW, "a", false},
    {Scanner::Utf8, kA1000, WW, "a", false},
    {Scanner::Utf16, kA1000, WW, "a", false},
    {Scanner::Utf8, kUmlautB, 0, "\xC3\xA4", false},
    {Scanner::Utf16, kUmlautB, 0, "\xC3\xA4", false},
    {Scanner::EightBit, kUmlautB, 0, "\xC3\xA4", false},
    {Scanner::Utf8, kUmlaut, WW, "\xC3\xA4", false},
    // The same, case-sensitive (UTF-8 compared byte for byte).
    {Scanner::EightBit, kA1000, WW | CS, "a", false},
    {Scanner::Utf8, kA1000, WW | CS, "a", false},
    {Scanner::Utf16, kA1000, WW | CS, "a", false},
    // A partial match that breaks off at its last character.
    {Scanner::Utf8, Repeat("\xC3\xA4", 999) + "\xC3\xA5", CS, "\xC3\xA4", false},
    // A periodic phrase, and one whose every occurrence is part of a word.
    {Scanner::EightBit, Repeat("ab", 500) + "c", 0, "ab", false},
    {Scanner::Utf8, Repeat("ab", 500), WW, "ab", false},
    {Scanner::Utf16, Repeat("a", 500) + "." + Repeat("a", 499), WW, "a.", false},
    // The phrase does occur, but only at the very end.
    {Scanner::Utf8, kUmlautB, 0, "\xC3\xA4", true},
};

const char kPlain[] =
    "The quick brown fox jumps over the lazy dog; pack my box with five dozen "
    "liquor jugs. ";

TEST(Linear, APathologicalTextCostsAtMostThreeTimesAPlainOne) {
  for (const Row& row : kRows) {
    std::string text = TextOf(row.pathological, row.scanner);
    // 8-bit rows need a single-byte page: the cp1252 run takes them.
    if (row.scanner == Scanner::EightBit && CharTables().AnsiIsUtf8) continue;
    if (row.found) {
      // The end of the text becomes the phrase itself.
      ASSERT_EQ(row.scanner, Scanner::Utf8);
      text.replace(text.size() - row.phrase.size(), row.phrase.size(), row.phrase);
    }
    const Outcome hard = ScanOnce(row.scanner, row.phrase, row.options, text);
    const Outcome plain =
        ScanOnce(row.scanner, row.phrase, row.options, TextOf(kPlain, row.scanner));
    const std::string what = std::string(ScannerName(row.scanner)) + ", a phrase of " +
                             std::to_string(row.phrase.size()) + " bytes, options " +
                             std::to_string(row.options);
    EXPECT_EQ(hard.found, row.found) << what;
    EXPECT_FALSE(plain.found) << what;
    // The count covers every unit of the plain text, or the comparison proves nothing.
    const std::size_t unitBytes = row.scanner == Scanner::Utf16 ? 2 : 1;
    EXPECT_GE(plain.probe.steps, kTextBytes / unitBytes / 2) << what;
    EXPECT_LE(hard.probe.steps, 3 * plain.probe.steps)
        << what << ": " << hard.probe.steps << " steps against " << plain.probe.steps;
    EXPECT_TRUE(hard.probe.wentLinear) << what;
    EXPECT_FALSE(plain.probe.wentLinear) << what;
  }
}

// The phrase found in common text keeps to the candidate search, whose speed it relies on.
TEST(Linear, CommonTextKeepsTheCandidateSearch) {
  const std::string text = TextOf(kPlain, Scanner::Utf8);
  for (const char* phrase : {"the", "dozen liquor", "zzz", "o", "e j", "fox jumps"}) {
    for (const TContentSearchOptions options : {0, int(CS), int(WW)}) {
      const Outcome out = ScanOnce(Scanner::Utf8, std::string(phrase) + "!", options, text);
      EXPECT_FALSE(out.found) << phrase;
      EXPECT_FALSE(out.probe.wentLinear) << phrase << " options " << options;
    }
  }
}

}  // namespace
}  // namespace vindrel::test
