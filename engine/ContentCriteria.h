// Selection of files by a phrase in their content.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/BoundedReader.h"
#include "engine/Persistent.h"
#include "platform/FileSystem.h"

namespace vindrel {

enum TContentSearchOption : std::uint8_t {
  csoCaseSensitive = 1,
  csoWholeWord = 2,
  csoNegate = 4,
};
// A set of TContentSearchOption bits.
using TContentSearchOptions = std::uint8_t;

// The phrase in the three encodings the scanners compare with.
struct TStringVariants {
  std::string Ansi;        // the 8-bit code page ("?" for characters it lacks)
  std::u16string Unicode;  // the phrase itself
  std::string Utf8;
  // False when the 8-bit code page lacks a character of the phrase: it then has no 8-bit
  // form, and 8-bit text never holds it (Ansi's "?" would find every "?").
  bool AnsiHeld = true;
};

void MakeStringVariants(std::u16string_view Phrase, TStringVariants& Variants);

class TContentCriteria : public TCustomCriteria {
 public:
  const char* ClassName() const noexcept override { return "TContentCriteria"; }
  void Assign(const TPersistent* Source) override;
  using TPersistent::Assign;
  void Clear() override;

  const std::u16string& Phrase() const { return fPhrase; }
  // Rebuilds the three forms only when the phrase really changes.
  void SetPhrase(std::u16string_view Value);
  const TStringVariants& PhraseVariants() const { return fPhraseVariants; }
  TContentSearchOptions Options() const { return fOptions; }
  void SetOptions(TContentSearchOptions Value) { fOptions = Value; }

  // True when the file at `FileName` passes: always with an empty phrase (nothing is
  // opened); otherwise the scanners' verdict on what `Limits` lets be read, and false
  // whenever the file cannot be read or the scan is stopped. `ReadError`, when given, is set to
  // the system's error number of a file that cannot be read (see TContentUnreadable), else 0.
  bool Matches(std::u16string_view FileName, platform::FileSystem& Files,
               const TReadLimits& Limits = {}, int* ReadError = nullptr) const;

 private:
  std::u16string fPhrase;
  TStringVariants fPhraseVariants;
  TContentSearchOptions fOptions = 0;
};

}  // namespace vindrel
