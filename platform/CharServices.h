// Character services from ICU: per-unit lower case and word classification, the 8-bit code
// page, and the locale's case-insensitive comparison.
#pragma once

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

// The Unicode case folding of a text: CompareTextIgnoreCase calls two texts equal exactly when
// their foldings are equal, so a set of foldings finds repeated texts in one pass.
std::u16string FoldCase(std::u16string_view text);

// Whether two folder paths name the same folder by their text. POSIX file names are
// case-sensitive, so the comparison is exact.
bool SameFolderName(std::u16string_view a, std::u16string_view b);

// The 8-bit code page of this process: VINDREL_CODEPAGE when set, else the character set of
// the locale named by LC_ALL, LC_CTYPE or LANG. A UTF-8, ASCII or C locale gives "UTF-8".
std::string CodePageName();

// Converts single bytes of an 8-bit code page to and from Unicode.
class CodePage {
 public:
  // Opens the named code page; throws std::runtime_error when ICU does not know it.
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
  std::string name_;
  bool utf8_ = false;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vindrel::platform
