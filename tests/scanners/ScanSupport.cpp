// Helpers of the scanner tests.
#include "tests/scanners/ScanSupport.h"

#include <algorithm>
#include <cstring>

#include "engine/CharTables.h"
#include "engine/PhraseScanners.h"
#include "platform/CharServices.h"
#include "platform/Unicode.h"

namespace vindrel::test {

namespace {

// This process's 8-bit code page; opening a converter is slow, so it is opened once.
const platform::CodePage& ThisCodePage() {
  static const platform::CodePage page(CharTables().CodePage);
  return page;
}

}  // namespace

const char* EncodingName(Encoding e) {
  switch (e) {
    case Encoding::EightBit:
      return "8-bit";
    case Encoding::Utf16Le:
      return "UTF-16LE";
    case Encoding::Utf16Be:
      return "UTF-16BE";
    case Encoding::Utf8Marked:
      return "UTF-8 with mark";
    case Encoding::Utf8Plain:
      return "UTF-8 without mark";
  }
  return "?";
}

std::vector<Encoding> EncodingsOfThisCodePage() {
  const Encoding plain = CharTables().AnsiIsUtf8 ? Encoding::Utf8Plain : Encoding::EightBit;
  return {plain, Encoding::Utf16Le, Encoding::Utf16Be, Encoding::Utf8Marked};
}

// Both UTF-8 kinds give the same bytes here, because the mark that tells them apart is put on by
// EncodeFile.
std::string EncodeText(std::u16string_view text, Encoding e) {
  std::string out;
  switch (e) {
    case Encoding::EightBit:
      return ThisCodePage().Encode(text);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
      for (const char16_t u : text) {
        // Splitting by value keeps the result independent of the machine's byte order: U+00E4
        // becomes E4 00 little-endian and 00 E4 big-endian. A surrogate pair passes through as two
        // units.
        const char lo = char(u & 0xFF), hi = char(u >> 8);
        out += e == Encoding::Utf16Le ? std::string{lo, hi} : std::string{hi, lo};
      }
      return out;
    case Encoding::Utf8Marked:
    case Encoding::Utf8Plain:
      return platform::Utf16ToUtf8(text);
  }
  return out;
}

// On false, `bytes` keeps what the caller had in it, since it is assigned after the check. The
// UTF-16 and UTF-8 kinds have no such check and return true.
bool EncodeFile(std::string_view utf8Text, Encoding e, std::string& bytes) {
  const std::u16string text = platform::Utf8ToUtf16(utf8Text);
  const std::string body = EncodeText(text, e);
  // The units are encoded one at a time because a '?' in the whole body would not tell whether the
  // text itself held it. A real '?' is skipped for the same reason.
  if (e == Encoding::EightBit) {
    // A character the page lacks would come back as '?': such a text has no 8-bit form.
    for (const char16_t u : text)
      if (u != u'?' && ThisCodePage().Encode(std::u16string(1, u)) == "?") return false;
  }
  switch (e) {
    case Encoding::EightBit:
    case Encoding::Utf8Plain:
      bytes = body;
      break;
    case Encoding::Utf16Le:
      bytes = "\xFF\xFE" + body;
      break;
    case Encoding::Utf16Be:
      bytes = "\xFE\xFF" + body;
      break;
    case Encoding::Utf8Marked:
      bytes = "\xEF\xBB\xBF" + body;
      break;
  }
  return true;
}

// UTF-16 is read in whole units, at least one per block: a request for 7 bytes gives 3 units, so 6
// bytes, and a request for 0 or 1 gives 2 bytes. The other encodings use the size as it is.
std::size_t EffectiveBlockBytes(Encoding e, std::size_t blockSize) {
  if (e == Encoding::Utf16Le || e == Encoding::Utf16Be)
    return 2 * std::max<std::size_t>(1, blockSize / 2);
  return blockSize;
}

TStringVariants VariantsOf(std::string_view utf8Phrase) {
  TStringVariants v;
  MakeStringVariants(platform::Utf8ToUtf16(utf8Phrase), v);
  return v;
}

bool Scan(const std::string& file, std::string_view utf8Phrase, TContentSearchOptions options,
          std::size_t blockSize, bool linear) {
  return Scan(file, VariantsOf(utf8Phrase), options, blockSize, linear);
}

bool Scan(const std::string& file, const TStringVariants& variants, TContentSearchOptions options,
          std::size_t blockSize, bool linear) {
  // Reader and probe are made afresh for each call, so no position or count carries over from one
  // scan to the next. The probe serves here to choose the mode; its counts are dropped.
  MemoryReader reader(file);
  scan::ScanProbe probe;
  probe.linearFromStart = linear;
  return StreamContainsPhrase(reader, variants, options, blockSize, &probe);
}

TContentCriteria Criteria(std::u16string_view phrase, TContentSearchOptions options) {
  TContentCriteria c;
  c.SetPhrase(phrase);
  c.SetOptions(options);
  return c;
}

}  // namespace vindrel::test
