// The content member of the criteria: the phrase in three encodings and the file test.
#include "engine/ContentCriteria.h"

#include "engine/CharTables.h"
#include "engine/PhraseScanners.h"
#include "platform/CharServices.h"
#include "platform/Unicode.h"

namespace vindrel {

namespace {

// Whether every character of `text` has bytes of its own in `page`: such a character comes
// back from its bytes unchanged, one the page lacks comes back as '?'. A byte escape (a lone
// U+DC80..U+DCFF) stands for its byte, which every page holds.
bool PageHolds(const platform::CodePage& page, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      n = 2;
    const std::u16string_view character = text.substr(i, n);
    const bool byteEscape = n == 1 && character[0] >= 0xDC80 && character[0] <= 0xDCFF;
    if (!byteEscape && page.Decode(page.Encode(character)) != character) return false;
    i += n;
  }
  return true;
}

}  // namespace

void MakeStringVariants(std::u16string_view Phrase, TStringVariants& Variants) {
  Variants.Unicode.assign(Phrase);
  Variants.Utf8 = platform::Utf16ToUtf8(Phrase);
  // The 8-bit form is the phrase's bytes in the code page of the character tables ('?' for
  // what it lacks, a byte escape back to its byte); under a UTF-8 locale that is UTF-8 itself.
  Variants.AnsiHeld = true;
  if (CharTables().AnsiIsUtf8) {
    Variants.Ansi = Variants.Utf8;
    return;
  }
  const platform::CodePage page(CharTables().CodePage);
  Variants.Ansi = page.Encode(Phrase);
  Variants.AnsiHeld = PageHolds(page, Phrase);
}

void TContentCriteria::SetPhrase(std::u16string_view Value) {
  if (fPhrase == Value) return;
  fPhrase.assign(Value);
  TStringVariants variants;
  MakeStringVariants(fPhrase, variants);
  fPhraseVariants = std::move(variants);
}

void TContentCriteria::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TContentCriteria*>(Source);
  if (source == nullptr) return TPersistent::Assign(Source);
  SetPhrase(source->fPhrase);
  fOptions = source->fOptions;
}

void TContentCriteria::Clear() {
  SetPhrase(u"");
  fOptions = 0;
}

bool TContentCriteria::Matches(std::u16string_view FileName, platform::FileSystem& Files,
                               const TReadLimits& Limits, int* ReadError) const {
  if (ReadError != nullptr) *ReadError = 0;
  if (fPhrase.empty()) return true;
  try {
    return FileContainsPhrase(Files, FileName, fPhraseVariants, fOptions, Limits);
  } catch (const TContentUnreadable& e) {
    if (ReadError != nullptr) *ReadError = e.Error;
    return false;
  } catch (const std::exception&) {
    return false;  // a file that cannot be opened or read, or whose scan is stopped, never matches
  }
}

}  // namespace vindrel
