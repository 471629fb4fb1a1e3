// Fuzzes the three phrase scanners, through the byte-order-mark dispatch, against the literal
// reference search, with every option set and block sizes from one byte to the real one.
//
// Input layout (text seeds stay readable: the first three bytes are digits):
//   byte 0     mark put in front of the body, by (byte & 7): 0 none, 1 FF FE, 2 FE FF,
//              3 EF BB BF, 4 EF BB, 5 EF, 6 FF, 7 FE (the last four are incomplete marks)
//   byte 1     options, (byte & 7): 1 case-sensitive, 2 whole word, 4 negate
//   byte 2     bit 0: the body is text (as the phrase below) stored as UTF-16 in the byte
//              order of the mark (big-endian after FE FF, little-endian otherwise);
//              bit 1: the reader hands out at most 5 bytes per read (short reads that
//              split a UTF-16 unit, as network file systems may)
//   phrase     up to the first newline: UTF-8 where valid, a byte that is not becomes
//              U+DC00 + byte, and \uXXXX (four hex digits) stands for any UTF-16 unit
//   body       the rest, the file's bytes after the mark
// Any disagreement with the reference aborts. The character tables follow the environment:
// run with VINDREL_CODEPAGE=windows-1252 to fuzz a single-byte code page as well.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/CharTables.h"
#include "engine/ContentCriteria.h"
#include "engine/PhraseScanners.h"
#include "fuzz/FuzzText.h"
#include "tests/support/MemoryReader.h"
#include "platform/Unicode.h"
#include "tests/support/ReferenceSearch.h"

namespace {

using vindrel::TContentSearchOptions;

using vindrel::fuzz::DecodeText;

[[noreturn]] void Disagree(const char* scanner, TContentSearchOptions options, std::size_t block,
                           bool expected) {
  std::fprintf(stderr, "%s disagrees with the reference: options %d, blocks of %zu, expected %s\n",
               scanner, int(options), block, expected ? "true" : "false");
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n', 3);
  if (newline == std::string_view::npos) return 0;
  const std::u16string phrase = DecodeText(input.substr(3, newline - 3));
  // The reference is quadratic; long phrases add nothing that short ones miss.
  if (phrase.size() > 64) return 0;
  const std::string_view rawBody = input.substr(newline + 1);

  static constexpr std::string_view kMarks[] = {"",         "\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF",
                                                "\xEF\xBB", "\xEF",     "\xFF",     "\xFE"};
  const std::size_t markIndex = data[0] & 7;
  std::string file(kMarks[markIndex]);
  if (data[2] & 1) {
    const bool bigEndian = markIndex == 2;
    for (const char16_t u : DecodeText(rawBody)) {
      const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
      file += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
  } else {
    file += rawBody;
  }
  const std::size_t pieceLimit = (data[2] & 2) ? 5 : 0;
  const TContentSearchOptions options = data[1] & 7;

  vindrel::TStringVariants variants;
  vindrel::MakeStringVariants(phrase, variants);
  static constexpr std::size_t kBlocks[] = {1, 2, 3, 7, 64, vindrel::ScanBufferSize};
  // Under a UTF-8 locale no file reaches the 8-bit scanner through the dispatch, so it also
  // runs directly over the whole file, mark and all: all three are fuzzed in every locale.
  const bool expected = vindrel::test::ReferenceFileVerdict(file, variants, options);
  const bool expectedEightBit =
      vindrel::test::ReferenceSearchEightBit(file, variants.Ansi, options) !=
      ((options & vindrel::csoNegate) != 0);
  for (const std::size_t block : kBlocks) {
    vindrel::test::MemoryReader reader(vindrel::test::MemoryReader::Borrow{}, file, pieceLimit);
    if (vindrel::StreamContainsPhrase(reader, variants, options, block) != expected)
      Disagree("StreamContainsPhrase", options, block, expected);
    vindrel::test::MemoryReader direct(vindrel::test::MemoryReader::Borrow{}, file, pieceLimit);
    if (vindrel::ScanAnsiStream(direct, variants.Ansi, options, block) != expectedEightBit)
      Disagree("ScanAnsiStream", options, block, expectedEightBit);
  }
  return 0;
}
