// Character services from ICU: per-unit lower case and word classification, the 8-bit code
// page, and the locale's case-insensitive comparison.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vindrel::platform {

// Simple lower-case mapping of one UTF-16 unit; surrogates and units whose lower case lies
// outside the Basic Multilingual Plane map to themselves.
char16_t LowerUnit(char16_t unit);

// LowerUnit for every unit, built once on first use and shared by everyone who folds.
const char16_t* LowerUnitTable();

// Alphanumeric property of one UTF-16 unit; surrogates are not alphanumeric.
bool IsAlphaNumericUnit(char16_t unit);

// Compares two texts without regard to case, by Unicode case folding. <0, 0 or >0.
int CompareTextIgnoreCase(std::u16string_view a, std::u16string_view b);

// A key of a text without regard to case: CompareTextIgnoreCase calls two texts equal exactly
// when their keys are equal, so a set of keys finds repeated texts in one pass. On POSIX the
// key is the Unicode case folding; on Windows the comparison's own sort key.
std::u16string FoldCase(std::u16string_view text);
// The key under which two folder paths count as one folder (see SameFolderName).
std::u16string FolderNameKey(std::u16string_view path);

// Whether two folder paths name the same folder by their text. POSIX file names are
// case-sensitive, so the comparison is exact there; on Windows it ignores case, through the
// user locale's comparison.
bool SameFolderName(std::u16string_view a, std::u16string_view b);

// The 8-bit code page of this process: VINDREL_CODEPAGE when set, else the character set of
// the locale named by LC_ALL, LC_CTYPE or LANG (on Windows, the ANSI code page). A UTF-8,
// ASCII or C locale gives "UTF-8".
std::string CodePageName();

// Whether a code page name stands for UTF-8 (or plain ASCII, which UTF-8 covers); an empty
// name does too.
bool CodePageMeansUtf8(std::string_view name);

// Converts single bytes of an 8-bit code page to and from Unicode.
class CodePage {
 public:
  // Opens the named code page; throws std::runtime_error when the system does not know it.
  explicit CodePage(const std::string& name);
  ~CodePage();
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  const std::string& Name() const { return name_; }
  // True for UTF-8: every byte above 0x7F then belongs to a multi-byte character.
  bool IsUtf8() const { return utf8_; }
  // The character that byte `b` stands for, when it stands for one alone.
  std::optional<char32_t> ToUnicode(unsigned char b) const;
  // The byte that stands for `c`, when the page has one.
  std::optional<unsigned char> FromUnicode(char32_t c) const;
  // Encodes a UTF-16 text; characters that the page lacks become '?'.
  std::string Encode(std::u16string_view text) const;

 private:
  // UTF-8: only ASCII bytes stand for a character alone.
  void SetUtf8();
  void Map(unsigned char b, char32_t c) {
    toUnicode_[b] = c;
    mapped_[b] = true;
  }

  std::string name_;
  bool utf8_ = false;
  std::array<char32_t, 256> toUnicode_{};
  std::array<bool, 256> mapped_{};
  struct Impl;  // the system's converter
  std::unique_ptr<Impl> impl_;
};

}  // namespace vindrel::platform
