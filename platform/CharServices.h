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

// Whether two folder paths name the same folder by their text, by the file system's rule and
// never a language's: exact on POSIX, where file names are bytes; on Windows an ordinal
// comparison without case (upper case per unit), so Straße and Strasse are two folders.
bool SameFolderName(std::u16string_view a, std::u16string_view b);

// A character set and the setting it was taken from, so that a message can name what the
// user actually set.
struct CharsetChoice {
  std::string name;     // as given: a name ICU's converters know, a bare number, or "UTF-8"
  std::string setting;  // "VINDREL_CODEPAGE=1252", "LANG=de_DE", ... ; empty when none is set
};

// The character set of the locale named by LC_ALL, LC_CTYPE or LANG (the first one set): the
// part of the name after '.', or, for a name without one (de_DE), the character set the C
// library gives that locale. "UTF-8" when none is set or the C library lacks that locale
// (the C locale's ASCII, which CodePage reads as UTF-8 too). On Windows, the ANSI code page.
CharsetChoice LocaleCharset();

// The character set of texts written for people on standard output and error (the table's
// sizes and dates, the summary line): the locale's on POSIX; UTF-8 on Windows, whose console
// output takes UTF-8 from the program.
CharsetChoice OutputCharset();

// The character set that programs reading a console's text expect (cmd's "for /f" among
// them): on Windows the console's output code page, else the OEM code page; on POSIX the
// locale's character set.
CharsetChoice ConsoleCharset();

// The 8-bit code page of this process: VINDREL_CODEPAGE when set, else LocaleCharset().
CharsetChoice CodePageChoice();

// Whether a code page name stands for UTF-8 (or plain ASCII, which UTF-8 covers); an empty
// name does too.
bool CodePageMeansUtf8(std::string_view name);

// Text the user typed (an argument), from the bytes of the locale's character set to UTF-16,
// as CodePage::Decode does; read as UTF-8 when the system does not know that character set.
// On Windows the arguments come from the UTF-16 command line as UTF-8, so they are read so.
std::u16string DecodeLocaleText(std::string_view bytes);

// Converts the text of a code page to and from Unicode, byte by byte where the page has one
// byte per character. A page with characters of several bytes (EUC-JP, GB18030, UTF-8) has
// single characters only for ASCII; its text is still encoded whole. A double-byte page (932,
// 936, 949, 950) also tells its lead bytes, the characters of its byte pairs, and the bytes that
// stand alone beyond ASCII (the half-width katakana of 932).
class CodePage {
 public:
  // Opens the named code page; a bare number N is the desktop's code page N (1252 is
  // windows-1252). Throws std::runtime_error when the system does not know it, or when the page
  // does not write ASCII as ASCII (UTF-16, UTF-7): an 8-bit scan could not read such text.
  explicit CodePage(const std::string& name);
  ~CodePage();
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  // The name it was opened by, after a bare number was resolved; "UTF-8" for UTF-8 and ASCII.
  const std::string& Name() const { return name_; }
  // True for UTF-8: every byte above 0x7F then belongs to a multi-byte character.
  bool IsUtf8() const { return utf8_; }
  // True when every character is one byte.
  bool SingleByte() const { return singleByte_; }
  // True for a page of one- and two-byte characters whose two-byte characters begin with a
  // lead byte (932, 936, 949, 950, EUC-KR): a lead byte and the byte after it are one character.
  bool DoubleByte() const { return doubleByte_; }
  bool IsLeadByte(unsigned char b) const { return lead_[b]; }
  // The character that `lead` and `trail` stand for together, when they stand for one.
  std::optional<char32_t> PairToUnicode(unsigned char lead, unsigned char trail) const;
  // The character that byte `b` stands for, when it stands for one alone.
  std::optional<char32_t> ToUnicode(unsigned char b) const;
  // The byte that stands for `c`, when the page has one.
  std::optional<unsigned char> FromUnicode(char32_t c) const;
  // Encodes a UTF-16 text; characters that the page lacks become '?'. A lone surrogate
  // U+DC80..U+DCFF, which stands for a byte that was not valid text, becomes that byte again.
  std::string Encode(std::u16string_view text) const;
  // Decodes text of the page. A byte that is not valid there becomes the lone surrogate
  // U+DC00 + byte, as in a file name that is not UTF-8, so that Encode gives it back.
  std::u16string Decode(std::string_view bytes) const;

 private:
  // UTF-8: only ASCII bytes stand for a character alone.
  void SetUtf8();
  // A page of several bytes per character: its ASCII bytes alone stand for themselves.
  void SetMultiByte();
  // A double-byte page: its lead bytes, and the bytes beyond ASCII that stand alone.
  void FindLeadBytes();
  // Encode and Decode of a page with one byte per character, through the byte table.
  std::string EncodeByTable(std::u16string_view text) const;
  std::u16string DecodeByTable(std::string_view bytes) const;
  void Map(unsigned char b, char32_t c) {
    toUnicode_[b] = c;
    mapped_[b] = true;
  }

  std::string name_;
  bool utf8_ = false;
  bool singleByte_ = true;
  bool doubleByte_ = false;
  std::array<bool, 256> lead_{};
  std::array<char32_t, 256> toUnicode_{};
  std::array<bool, 256> mapped_{};
  struct Impl;  // the system's converter
  std::unique_ptr<Impl> impl_;
};

}  // namespace vindrel::platform
