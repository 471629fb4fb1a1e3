// The scanner tester: each case through every encoding a file can have and through block sizes
// small enough that every match, partial match and look-ahead straddles blocks somewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CharTables.h"
#include "engine/PhraseScanners.h"
#include "platform/Unicode.h"
#include "tests/scanners/ScanSupport.h"

namespace vindrel::test {
namespace {

constexpr TContentSearchOptions CS = csoCaseSensitive;
constexpr TContentSearchOptions WW = csoWholeWord;

const std::size_t kBlockSizes[] = {1, 2, 3, 7, ScanBufferSize};

struct Row {
  const char* phrase;
  TContentSearchOptions options;
  // UTF-8 in the source. A '|' marks where a block must end: the text is padded in front with
  // '-' until the bytes before the mark fill whole blocks of the encoding.
  const char* text;
  bool expected;
};

const Row kRows[] = {
    {"abc", 0, "xxABCxx", true},
    {"abc", CS, "xxABCxx", false},
    {"abc", 0, "xyz", false},
    {"a", 0, "a", true},
    {"world", 0, "Hello World", true},
    {"Hi", CS, "Hi", true},
    {"Hi", CS, "hi", false},
    // Whole Word: the start and the end of the text are non-word characters.
    {"cat", WW, "cat", true},
    {"cat", WW, "concat", false},
    {"cat", WW, "cats", false},
    {"cat", WW, "cats cat.", true},
    {"cat", WW, "cat_", true},
    {"cat", WW, "7cat", false},
    // A partial match that breaks off hides nothing.
    {"ab", 0, "aab", true},
    {"aab", 0, "aaab", true},
    {"aab", 0, "aaaab", true},
    {"xyxz", 0, "xyxyxz", true},
    {"abab", 0, "abaabab", true},
    // Whole Word tries every occurrence, also one that begins inside a rejected one.
    {"a.a.", WW, "a.a.a.", true},
    {"ab.a", WW, "ab.ab.a", true},
    {"aa", WW, "aaa aa", true},
    {"aa", WW, "aaa aaa", false},
    // Characters beyond ASCII.
    {"x", 0, "\xC3\xA9x", true},
    {"\xC3\xBC"
     "ber",
     WW,
     "Gr\xC3\xBC\xC3\x9F"
     "e \xC3\xBC"
     "ber alles",
     true},
    {"\xC3\xBC"
     "ber",
     0,
     "\xC3\x9C"
     "BER",
     true},
    {"\xC3\xBC"
     "ber",
     CS,
     "\xC3\x9C"
     "BER",
     false},
    {"caf", WW, "caf\xC3\xA9", false},
    {"\xC3\xA9", WW, "voil\xC3\xA0 \xC3\xA9", true},
    {"\xC3\xA9", WW, "\xC3\xA9t\xC3\xA9", false},
    {"ab", WW, "ab\xF0\x9F\x98\x80", true},
    {"\xF0\x9F\x98\x80", 0,
     "a\xF0\x9F\x98\x80"
     "b",
     true},
    {"\xF0\x9F\x98\x80", WW,
     "a\xF0\x9F\x98\x80"
     "b",
     false},
    // Units that fold to an ASCII letter from elsewhere: the Kelvin sign and dotted capital I.
    {"k", 0, "\xE2\x84\xAA", true},
    {"k", CS, "\xE2\x84\xAA", false},
    {"\xE2\x84\xAA", 0, "K", true},
    {"ik", WW, "x\xC4\xB0K", false},
    {"ik", WW, "-\xC4\xB0K-", true},
    {"kilo", 0, "\xE2\x84\xAAILO", true},
    // Blocks: partial matches and the previous character carry over; the whole-word
    // look-ahead reads past the block and gives the bytes back.
    {"needle", 0, "nee|dle", true},
    {"needle", 0, "nee|die", false},
    {"word", WW, "word|s", false},
    {"word", WW, "word|s word", true},
    {"word", WW, " word|", true},
    {"word", WW, "word| ", true},
    {"cat", WW, "x|cat", false},
    {"cat", WW, ".|cat", true},
    {"word", WW, "word|\xC3\xA9 ", false},
    {"word", WW, "word|\xE2\x80\x94", true},
    {"\xC3\xA9t\xC3\xA9", 0, "\xC3\x89|T\xC3\x89", true},
};

// The text with '|' removed and padding in front so that the mark falls on a block end.
std::string Layout(const Row& row, Encoding e, std::size_t blockSize) {
  std::string text = row.text;
  const auto bar = text.find('|');
  if (bar == std::string::npos) return text;
  const std::string before = text.substr(0, bar);
  text.erase(bar, 1);
  const std::size_t unitBytes = (e == Encoding::Utf16Le || e == Encoding::Utf16Be) ? 2 : 1;
  const std::size_t block = EffectiveBlockBytes(e, blockSize);
  const std::size_t used = EncodeText(platform::Utf8ToUtf16(before), e).size() % block;
  const std::size_t pad = used == 0 ? 0 : (block - used) / unitBytes;
  return std::string(pad, '-') + text;
}

// The Kelvin sign and the dotted capital I fold to "k" and "i" in Unicode's case table;
// Windows' own table (as Wine has it) keeps them, so rows that rest on those folds hold only
// where the character tables make them.
bool RestsOnAFoldTheTablesLack(std::string_view phrase, std::string_view text) {
  const struct {
    char16_t unit, lower;
    std::string_view utf8;
  } folds[] = {{0x212A, u'k', "\xE2\x84\xAA"}, {0x0130, u'i', "\xC4\xB0"}};
  for (const auto& fold : folds)
    if (CharTables().WideLowerMap[fold.unit] != fold.lower &&
        (phrase.find(fold.utf8) != std::string_view::npos ||
         text.find(fold.utf8) != std::string_view::npos))
      return true;
  return false;
}

bool PhraseFits(const char* phrase, Encoding e) {
  std::string unused;
  return EncodeFile(phrase, e, unused);
}

TEST(EveryEncoding, EdgeCaseRows) {
  int runs = 0;
  for (const Row& row : kRows) {
    if (RestsOnAFoldTheTablesLack(row.phrase, row.text)) continue;
    for (const Encoding e : EncodingsOfThisCodePage()) {
      if (!PhraseFits(row.phrase, e)) continue;
      for (const std::size_t block : kBlockSizes) {
        std::string file;
        if (!EncodeFile(Layout(row, e, block), e, file)) break;
        for (const TContentSearchOptions negate : {0, int(csoNegate)}) {
          for (const bool linear : kBothModes) {
            const bool got = Scan(file, row.phrase, row.options | negate, block, linear);
            EXPECT_EQ(got, row.expected != (negate != 0))
                << "phrase '" << row.phrase << "' options " << int(row.options | negate)
                << " text '" << row.text << "' in " << EncodingName(e) << ", blocks of " << block
                << ", " << ModeName(linear);
            ++runs;
          }
        }
      }
    }
  }
  EXPECT_GT(runs, 1000);
}

// Double-byte code pages (932, 936, 949, 950): a lead byte and its trail byte are one
// character, and trail bytes include ASCII letters, '\\' and '@'. Each row holds in every
// encoding; under its own page the 8-bit text carries the phrase's bytes across or inside
// characters (`inside`), where only a scan on character boundaries tells them apart.
struct DoubleByteRow {
  int page;
  const char* phrase;
  TContentSearchOptions options;
  const char* text;  // UTF-8; '|' marks a block end, as in kRows
  bool expected;
  bool inside;  // the 8-bit text holds the phrase's bytes, not on character boundaries
};

const DoubleByteRow kDoubleByteRows[] = {
    // 932: ソ 83 5C, フ 83 74, ァ 83 40, 　 81 40, ゝ 81 54, 》 81 74, ぁ 82 9F, 々 81 58,
    // 氈 9F 81, あ 82 A0, 、 81 41.
    {932, "t", 0, "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88\xE3\x81\xAE\xE8\xA1\xA8\xE7\xA4\xBA", false,
     true},
    {932, "t", WW, "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88\xE3\x81\xAE\xE8\xA1\xA8\xE7\xA4\xBA",
     false, true},
    {932, "\\", 0, "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88", false, true},
    {932, "\\", WW, "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88", false, true},
    {932, "@", 0, "\xE3\x82\xA1\xE3\x80\x80\xE3\x82\xA1", false, true},
    {932, "t\xE3\x81\xAE", 0, "\xE3\x83\x95\xE3\x81\xAE", false, true},
    {932, "\xE6\xB0\x88", 0, "\xE3\x81\x81\xE3\x80\x85", false, true},
    // Any case folds single-byte characters only: the trail byte 54 ('T') is not 74 ('t').
    {932, "\xE3\x80\x8B", 0, "\xE3\x82\x9D", false, false},
    {932, "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88", 0, "xx\xE3\x82\xBD\xE3\x83\x95|\xE3\x83\x88",
     true, false},
    {932, "\xE8\xA1\xA8\xE7\xA4\xBA", WW, "\xE3\x83\x88\xE3\x81\xAE\xE8\xA1\xA8\xE7\xA4\xBA", false,
     false},
    {932, "\xE8\xA1\xA8\xE7\xA4\xBA", WW,
     "\xE3\x83\x88\xE3\x80\x8C\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x80\x8D", true, false},
    // Whole word judges whole characters: あ is a letter whatever its trail byte A0 is alone,
    // and 、 is none though its trail byte is 'A'.
    {932, "abc", WW,
     "\xE3\x81\x82"
     "abc",
     false, false},
    {932, "abc", WW, "abc\xE3\x81\x82", false, false},
    {932, "test", WW, "\xE3\x80\x81test\xE3\x80\x82", true, false},
    {932, "\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83", 0, "x\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3", true,
     false},
    {932, "\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83", CS, "x\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3",
     false, false},
    // 936: 乼 81 74, 乗 81 5C, 丂 81 40, 乀 81 54, 々 A1 A9, 〆 A9 65, ┅ A9 A9, 文 CE C4.
    {936, "t", 0, "\xE4\xB9\xBC", false, true},
    {936, "t", WW, "x \xE4\xB9\xBC", false, true},
    {936, "\\", 0, "\xE4\xB9\x97", false, true},
    {936, "@", 0, "\xE4\xB8\x82", false, true},
    {936, "\xE2\x94\x85", 0, "\xE3\x80\x85\xE3\x80\x86", false, true},
    {936, "\xE4\xB9\xBC", 0, "\xE4\xB9\x80", false, false},
    {936, "\xE6\x96\x87\xE5\xAD\x97", 0, "\xE4\xB8\xAD\xE6\x96\x87|\xE5\xAD\x97", true, false},
    {936, "abc", WW,
     "\xE6\x96\x87"
     "abc",
     false, false},
    {936, "\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83", 0, "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3", true,
     false},
    // 949: 걎 81 74, 갩 81 54, ぁ AA A1, ― A1 AA, 가 B0 A1.
    {949, "t", 0, "\xEA\xB1\x8E", false, true},
    {949, "t", WW, "x \xEA\xB1\x8E", false, true},
    {949, "T", CS, "\xEA\xB0\xA9", false, true},
    {949, "\xE2\x80\x95", 0, "\xE3\x81\x81\xE3\x81\x81", false, true},
    {949, "\xEA\xB1\x8E", 0, "\xEA\xB0\xA9", false, false},
    {949, "\xEA\xB5\xAD\xEC\x96\xB4", 0, "\xED\x95\x9C\xEA\xB5\xAD|\xEC\x96\xB4", true, false},
    {949, "abc", WW,
     "\xEA\xB0\x80"
     "abc",
     false, false},
    {949, "\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83", 0, "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3", true,
     false},
    // 950: ボ C7 74, 么 A4 5C, 一 A4 40, ゼ C7 54, 々 C6 A4, 化 A4 C6, 、 A1 42, 中 A4 A4.
    {950, "t", 0, "\xE3\x83\x9C", false, true},
    {950, "t", WW, "x \xE3\x83\x9C", false, true},
    {950, "\\", 0, "\xE4\xB9\x88", false, true},
    {950, "@", 0, "\xE4\xB8\x80", false, true},
    {950, "\xE5\x8C\x96", 0, "\xE3\x80\x85\xE3\x80\x85", false, true},
    {950, "\xE3\x83\x9C", 0, "\xE3\x82\xBC", false, false},
    {950, "\xE6\x96\x87\xE5\xAD\x97", 0, "\xE4\xB8\xAD\xE6\x96\x87|\xE5\xAD\x97", true, false},
    {950, "abc", WW,
     "\xE4\xB8\xAD"
     "abc",
     false, false},
    {950, "test", WW, "\xE3\x80\x81test", true, false},
    {950, "\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83", 0, "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3", true,
     false},
};

// The number of the process's code page ("cp932", "windows-932", "932"); 0 for none.
int CodePageNumber() {
  const std::string& name = CharTables().CodePage;
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  return digits == name.size() ? 0 : std::stoi(name.substr(digits));
}

TEST(EveryEncoding, DoubleByteRows) {
  const int page = CharTables().AnsiIsUtf8 ? 0 : CodePageNumber();
  int ownPage = 0;
  for (const DoubleByteRow& row : kDoubleByteRows) {
    const Row plain{row.phrase, row.options, row.text, row.expected};
    for (const Encoding e : EncodingsOfThisCodePage()) {
      if (!PhraseFits(row.phrase, e)) continue;
      for (const std::size_t block : kBlockSizes) {
        std::string file;
        if (!EncodeFile(Layout(plain, e, block), e, file)) break;
        if (e == Encoding::EightBit && row.page == page) {
          ++ownPage;
          // The row tests what it means to: the phrase's bytes are in the text.
          if (row.inside) {
            EXPECT_NE(file.find(VariantsOf(row.phrase).Ansi), std::string::npos) << row.text;
          }
        }
        for (const TContentSearchOptions negate : {0, int(csoNegate)}) {
          for (const bool linear : kBothModes) {
            EXPECT_EQ(Scan(file, row.phrase, row.options | negate, block, linear),
                      row.expected != (negate != 0))
                << "code page " << row.page << ": phrase '" << row.phrase << "' options "
                << int(row.options | negate) << " text '" << row.text << "' in " << EncodingName(e)
                << ", blocks of " << block << ", " << ModeName(linear);
          }
        }
      }
    }
  }
  // Under a double-byte page its own rows ran in 8-bit text.
  if (page == 932 || page == 936 || page == 949 || page == 950) {
    EXPECT_GT(ownPage, 0);
  }
}

// Files whose bytes matter as they are: marks, incomplete marks, odd lengths, stray bytes.
struct RawRow {
  const char* phrase;
  TContentSearchOptions options;
  std::string bytes;
  bool expected;
  // EightBitOnly: a single-byte or double-byte code page; SingleByte: not a double-byte one.
  enum { Any, EightBitOnly, Utf8LocaleOnly, SingleByte, DoubleByteOnly } when;
};

using namespace std::string_literals;

const RawRow kRawRows[] = {
    {"abc", 0, ""s, false, RawRow::Any},
    {"abc", 0, "\xFF\xFE"s, false, RawRow::Any},
    {"abc", 0, "\xFE\xFF"s, false, RawRow::Any},
    {"abc", 0, "\xEF\xBB\xBF"s, false, RawRow::Any},
    {"a", 0, "a"s, true, RawRow::Any},
    {"ab", 0, "a"s, false, RawRow::Any},
    {"abc", 0, "\xEF\xBB"s, false, RawRow::Any},  // the start of a mark, and nothing else
    {"abc", 0, "\xEF"s, false, RawRow::Any},
    {"AB", 0,
     "\xEF\xBB"
     "AB"s,
     true, RawRow::Any},
    {"AB", 0,
     "\xEF"
     "AB"s,
     true, RawRow::SingleByte},
    {"hi", 0, "h\0i\0"s, false, RawRow::Any},
    {"abc", 0, "\xFF\xFE\0\0a\0b\0c\0"s, true, RawRow::Any},
    {"ab", 0,
     "\xFF\xFE"
     "a\0b"s,
     false, RawRow::Any},
    {"a", 0,
     "\xFF\xFE"
     "a"s,
     false, RawRow::Any},
    {"Hi", CS, "\xFE\xFF\0H\0i"s, true, RawRow::Any},
    {"hi", CS, "\xFE\xFF\0H\0i"s, false, RawRow::Any},
    {"x", 0, "\xEF\xBB\xBF\xC3\xA9x"s, true, RawRow::Any},
    {"e", 0, "\xEF\xBB\xBF\xC3\xA9"s, false, RawRow::Any},
    {"\xC3\xA9", 0, "\xEF\xBB\xBF\xC3\xA9\xA9"s, true, RawRow::Any},
    {"\xC3\xA9", WW, "\xEF\xBB\xBF \xC3\xA9\xA9"s, true, RawRow::Any},
    {"\xC3\xA9", 0, "\xEF\xBB\xBF\xE9"s, false, RawRow::Any},
    {"ab", WW,
     "\xEF\xBB\xBF\xE2\x82"
     "ab"s,
     true, RawRow::Any},
    {"ab", WW,
     "\xEF\xBB\xBF\xC3\xA9"
     "ab"s,
     false, RawRow::Any},
    {"ab", WW,
     "\xEF\xBB\xBF\xA9"
     "ab"s,
     true, RawRow::Any},
    {"k", 0, "\xEF\xBB\xBF\xE2\x84\xAA"s, true, RawRow::Any},
    {"/", 0, "\xEF\xBB\xBF\xC0\xAF"s, false, RawRow::Any},
    {"a", 0,
     "\xEF\xBB\xBF\xE2\x84"
     "a"s,
     true, RawRow::Any},
    // A file without a mark is 8-bit text in a single-byte code page and UTF-8 otherwise.
    {"caf\xC3\xA9", 0, "caf\xC3\xA9"s, false, RawRow::EightBitOnly},
    {"caf\xC3\xA9", 0, "caf\xC3\xA9"s, true, RawRow::Utf8LocaleOnly},
    {"caf\xC3\xA9", 0, "CAF\xC3\x89"s, true, RawRow::Utf8LocaleOnly},
    {"caf", WW, "caf\xC3\xA9"s, false, RawRow::Utf8LocaleOnly},
    // In a double-byte page EF is a lead byte: the 'A' after it is its trail byte. A lead byte
    // that ends the text, or stands before a byte that is no trail byte, is a character alone.
    {"AB", 0,
     "\xEF"
     "AB"s,
     false, RawRow::DoubleByteOnly},
    {"B", 0,
     "\xEF"
     "AB"s,
     true, RawRow::DoubleByteOnly},
    {"ab", WW, "ab\x81"s, true, RawRow::DoubleByteOnly},
    {"ab", WW,
     "\x81\x0A"
     "ab"s,
     true, RawRow::DoubleByteOnly},
    {"ab", 0,
     "\x81\x0A"
     "ab"s,
     true, RawRow::DoubleByteOnly},
    {"\n", 0, "\x81\x0A"s, true, RawRow::DoubleByteOnly},
};

TEST(EveryEncoding, RawFiles) {
  const bool utf8 = CharTables().AnsiIsUtf8;
  const bool dbcs = CharTables().AnsiIsDbcs;
  for (const RawRow& row : kRawRows) {
    if ((row.when == RawRow::EightBitOnly && utf8) ||
        (row.when == RawRow::Utf8LocaleOnly && !utf8) || (row.when == RawRow::SingleByte && dbcs) ||
        (row.when == RawRow::DoubleByteOnly && !dbcs))
      continue;
    if (RestsOnAFoldTheTablesLack(row.phrase, row.bytes)) continue;
    for (const std::size_t block : kBlockSizes) {
      for (const TContentSearchOptions negate : {0, int(csoNegate)}) {
        for (const bool linear : kBothModes) {
          EXPECT_EQ(Scan(row.bytes, row.phrase, row.options | negate, block, linear),
                    row.expected != (negate != 0))
              << "phrase '" << row.phrase << "' options " << int(row.options | negate)
              << " file of " << row.bytes.size() << " bytes, blocks of " << block << ", "
              << ModeName(linear);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vindrel::test
