// Helpers of the scanner tests: one text written in every encoding a file can have, and
// shortcuts for scanning it from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BlockLoop.h"
#include "engine/ContentCriteria.h"
#include "platform/FileSystem.h"
#include "tests/support/MemoryReader.h"

namespace vindrel::test {

// How a text is stored in a file.
enum class Encoding { EightBit, Utf16Le, Utf16Be, Utf8Marked, Utf8Plain };

const char* EncodingName(Encoding e);

// The encodings a file without a mark can be read in under this process's code page: 8-bit
// text for a single-byte page, UTF-8 for a UTF-8 locale; the marked ones always.
std::vector<Encoding> EncodingsOfThisCodePage();

// The text (UTF-8 in the source) as the bytes of a file in encoding `e`, mark included.
// False when the 8-bit code page lacks one of its characters.
bool EncodeFile(std::string_view utf8Text, Encoding e, std::string& bytes);

// Bytes of the text alone (no mark); for UTF-16 two per unit.
std::string EncodeText(std::u16string_view text, Encoding e);

// The bytes per block the scanner of encoding `e` really reads for a requested block size.
std::size_t EffectiveBlockBytes(Encoding e, std::size_t blockSize);

TStringVariants VariantsOf(std::string_view utf8Phrase);

// Content criteria with this phrase and these options.
TContentCriteria Criteria(std::u16string_view phrase, TContentSearchOptions options);

// Runs the dispatch on a file held in memory, in linear mode from the start when asked.
bool Scan(const std::string& file, std::string_view utf8Phrase, TContentSearchOptions options,
          std::size_t blockSize, bool linear = false);
// The same with the phrase's forms made once by the caller (making them opens the code page).
bool Scan(const std::string& file, const TStringVariants& variants, TContentSearchOptions options,
          std::size_t blockSize, bool linear = false);

// Both ways through the block loop: the candidate search, and linear mode from the start.
inline constexpr bool kBothModes[] = {false, true};
inline const char* ModeName(bool linear) {
  return linear ? "linear mode" : "candidate search";
}

}  // namespace vindrel::test
