// Character services from the Windows locale functions: lower case and word characters per
// UTF-16 unit, the ANSI code page, and the user locale's comparison without case.
#include "platform/CharServices.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/Unicode.h"
#include "platform/win32/Wide.h"

namespace vindrel::platform {

namespace {

using win32::Wide;

// The user locale's comparison without case: <0, 0 or >0 (unit order if the call fails).
int CompareWithoutCase(std::u16string_view a, std::u16string_view b) {
  const int r = ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, Wide(a),
                                 static_cast<int>(a.size()), Wide(b), static_cast<int>(b.size()));
  if (r == 0) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  return r - CSTR_EQUAL;
}

// The number of a code page name: "windows-1252", "cp1252", "ibm850", "1252", "iso-8859-2",
// "koi8-r"; 0 when the name means none that Windows has.
UINT CodePageNumber(const std::string& name) {
  std::string n = name;
  for (char& c : n)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  const auto number = [](std::string_view digits) -> UINT {
    if (digits.empty() || digits.size() > 5) return 0;
    UINT value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return 0;
      value = value * 10 + UINT(c - '0');
    }
    return value;
  };
  for (const std::string_view prefix : {"windows-", "cp", "ibm", "ms", ""})
    if (n.starts_with(prefix))
      if (const UINT value = number(std::string_view(n).substr(prefix.size()))) return value;
  for (const std::string_view prefix : {"iso-8859-", "iso8859-", "iso_8859-"})
    if (n.starts_with(prefix))
      if (const UINT part = number(std::string_view(n).substr(prefix.size()));
          part >= 1 && part <= 16)
        return 28590 + part;
  if (n == "koi8-r") return 20866;
  if (n == "koi8-u") return 21866;
  if (n == "macintosh") return 10000;
  // The names the converters of other systems know these pages by, with or without "-"/"_".
  std::string bare;
  for (char c : n)
    if (c != '-' && c != '_') bare.push_back(c);
  // Where a system lacks the page itself, the nearest one that reads all of its text:
  // GBK for GB18030 (its one- and two-byte part), UHC for EUC-KR (a superset).
  struct Named {
    std::string_view alias;
    UINT number, fallback;
  };
  static constexpr Named kNamed[] = {
      {"eucjp", 20932, 0},     {"shiftjis", 932, 0},  {"sjis", 932, 0},     {"mskanji", 932, 0},
      {"gb18030", 54936, 936}, {"gbk", 936, 0},       {"gb2312", 936, 0},   {"big5", 950, 0},
      {"euckr", 51949, 949},   {"uhc", 949, 0},       {"latin1", 28591, 0}, {"l1", 28591, 0},
      {"latin2", 28592, 0},    {"usascii", 20127, 0}, {"ascii", 20127, 0},  {"iso88591", 28591, 0},
  };
  for (const Named& named : kNamed)
    if (bare == named.alias)
      return named.fallback != 0 && !::IsValidCodePage(named.number) ? named.fallback
                                                                     : named.number;
  return 0;
}

}  // namespace

const char16_t* LowerUnitTable() {
  static const std::unique_ptr<char16_t[]> table = [] {
    auto t = std::make_unique<char16_t[]>(65536);
    for (std::uint32_t u = 0; u < 65536; ++u) t[u] = static_cast<char16_t>(u);
    // Surrogates stay themselves: lower each side of them in one call.
    auto* units = reinterpret_cast<wchar_t*>(t.get());
    ::CharLowerBuffW(units + 1, 0xD800 - 1);
    ::CharLowerBuffW(units + 0xE000, 0x10000 - 0xE000);
    return t;
  }();
  return table.get();
}

char16_t LowerUnit(char16_t unit) {
  return LowerUnitTable()[unit];
}

bool IsAlphaNumericUnit(char16_t unit) {
  if (IsSurrogate(unit)) return false;
  return ::IsCharAlphaNumericW(static_cast<wchar_t>(unit)) != 0;
}

int CompareTextIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return CompareWithoutCase(a, b);
}

bool SameFolderName(std::u16string_view a, std::u16string_view b) {
  // The file system's own rule: unit by unit, upper case, with no language's equivalences
  // (Straße and Strasse are two folders to it).
  return ::CompareStringOrdinal(Wide(a), static_cast<int>(a.size()), Wide(b),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::u16string FoldCase(std::u16string_view text) {
  // The sort key that ignores case: equal exactly where CompareWithoutCase says equal. Texts
  // the key cannot be made for compare by their units, as CompareWithoutCase falls back to.
  if (text.empty()) return {};
  const int n = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, Wide(text),
                               static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return u"\xFFFF" + std::u16string(text);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, Wide(text),
                 static_cast<int>(text.size()), reinterpret_cast<LPWSTR>(bytes.data()), n);
  std::u16string key;
  key.reserve(bytes.size());
  for (const char b : bytes) key.push_back(static_cast<unsigned char>(b));
  return key;
}

std::u16string FolderNameKey(std::u16string_view path) {
  // The same upper case per unit as SameFolderName's, so that equal keys mean one folder name.
  std::u16string key(path);
  if (key.empty()) return key;
  const int n = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, Wide(path),
                                static_cast<int>(path.size()), reinterpret_cast<LPWSTR>(key.data()),
                                static_cast<int>(key.size()), nullptr, nullptr, 0);
  if (n != static_cast<int>(key.size())) key.assign(path);
  return key;
}

CharsetChoice OutputCharset() {
  return {"UTF-8", {}};
}

CharsetChoice LocaleCharset() {
  const UINT ansi = ::GetACP();
  if (ansi == CP_UTF8) return {"UTF-8", "the ANSI code page"};
  return {"windows-" + std::to_string(ansi), "the ANSI code page"};
}

CharsetChoice ConsoleCharset() {
  UINT page = ::GetConsoleOutputCP();
  if (page == 0) page = ::GetOEMCP();
  if (page == CP_UTF8) return {"UTF-8", "the console's code page"};
  return {std::to_string(page), "the console's code page"};
}

std::u16string DecodeLocaleText(std::string_view bytes) {
  return Utf8ToUtf16(bytes);
}

struct CodePage::Impl {
  UINT number = CP_UTF8;
};

namespace {

// Whether every printable ASCII character is its own single byte, both ways: those are the
// characters the 8-bit tables fold and classify. UTF-7 and the like are not.
bool WritesAsciiAsAscii(UINT number) {
  for (int b = 0x20; b < 0x7F; ++b) {
    const char byte = char(b);
    wchar_t unit = 0;
    if (::MultiByteToWideChar(number, 0, &byte, 1, &unit, 1) != 1 || unit != wchar_t(b))
      return false;
    char back[8];
    if (::WideCharToMultiByte(number, 0, &unit, 1, back, sizeof back, nullptr, nullptr) != 1 ||
        back[0] != byte)
      return false;
  }
  return true;
}

}  // namespace

CodePage::CodePage(const std::string& name) : name_(name), impl_(std::make_unique<Impl>()) {
  if (CodePageMeansUtf8(name)) {
    SetUtf8();
    return;
  }
  impl_->number = CodePageNumber(name);
  CPINFO info;
  if (impl_->number == 0 || !::IsValidCodePage(impl_->number) || !::GetCPInfo(impl_->number, &info))
    throw std::runtime_error("unknown code page \"" + name + "\"");
  if (impl_->number == CP_UTF8) {
    SetUtf8();
    return;
  }
  if (!WritesAsciiAsAscii(impl_->number))
    throw std::runtime_error("code page \"" + name + "\" does not write ASCII as single bytes");
  if (info.MaxCharSize > 1) {
    // The 8-bit scan reads a double-byte page's characters whole, by its lead bytes; any
    // other such page it takes byte by byte, which reads its ASCII right and its other
    // characters as the bytes of the phrase's encoded form.
    SetMultiByte();
    if (info.MaxCharSize == 2) FindLeadBytes();
    return;
  }
  for (int b = 0; b < 256; ++b) {
    const char byte = char(b);
    wchar_t out[2];
    if (::MultiByteToWideChar(impl_->number, MB_ERR_INVALID_CHARS, &byte, 1, out, 2) == 1) {
      Map(static_cast<unsigned char>(b), char32_t(out[0]));
    }
  }
}

void CodePage::FindLeadBytes() {
  CPINFO info;
  if (!::GetCPInfo(impl_->number, &info)) return;
  // Ranges of lead bytes, two bytes each, up to a pair of zeros.
  for (int r = 0; r + 1 < MAX_LEADBYTES && info.LeadByte[r] != 0; r += 2)
    for (int b = info.LeadByte[r]; b <= info.LeadByte[r + 1] && b < 256; ++b) {
      lead_[b] = true;
      doubleByte_ = true;
    }
  // The bytes beyond ASCII that stand alone (the half-width katakana of 932).
  for (int b = 0x80; b < 256; ++b) {
    if (lead_[b]) continue;
    const char byte = char(b);
    wchar_t out[2];
    if (::MultiByteToWideChar(impl_->number, MB_ERR_INVALID_CHARS, &byte, 1, out, 2) == 1)
      Map(static_cast<unsigned char>(b), char32_t(out[0]));
  }
}

std::optional<char32_t> CodePage::PairToUnicode(unsigned char lead, unsigned char trail) const {
  if (!doubleByte_ || !lead_[lead]) return std::nullopt;
  const char bytes[2] = {char(lead), char(trail)};
  wchar_t out[2];
  const int n = ::MultiByteToWideChar(impl_->number, MB_ERR_INVALID_CHARS, bytes, 2, out, 2);
  if (n == 1 && !IsSurrogate(char16_t(out[0]))) return char32_t(out[0]);
  if (n == 2 && out[0] >= 0xD800 && out[0] <= 0xDBFF && out[1] >= 0xDC00 && out[1] <= 0xDFFF)
    return 0x10000 + ((char32_t(out[0]) - 0xD800) << 10) + (char32_t(out[1]) - 0xDC00);
  return std::nullopt;
}

CodePage::~CodePage() = default;

std::string CodePage::Encode(std::u16string_view text) const {
  if (text.empty()) return {};
  if (utf8_) return Utf16ToUtf8(text);
  if (singleByte_) return EncodeByTable(text);
  // One "?" for each character outside the Basic Multilingual Plane, as for any other
  // character the page lacks (the system would write one for each of its two units).
  std::u16string units;
  units.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsSurrogate(text[i])) {
      units.push_back(text[i]);
      continue;
    }
    if (text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      ++i;
    units.push_back(u'?');
  }
  text = units;
  // No best-fit look-alikes ("a" for "ä" would find the wrong word): what the page lacks is "?".
  const int length = static_cast<int>(text.size());
  DWORD flags = WC_NO_BEST_FIT_CHARS;
  int size =
      ::WideCharToMultiByte(impl_->number, flags, Wide(text), length, nullptr, 0, "?", nullptr);
  if (size == 0 && ::GetLastError() == ERROR_INVALID_FLAGS) {
    flags = 0;
    size =
        ::WideCharToMultiByte(impl_->number, flags, Wide(text), length, nullptr, 0, "?", nullptr);
  }
  if (size <= 0) return std::string(text.size(), '?');
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(impl_->number, flags, Wide(text), length, out.data(), size, "?", nullptr);
  return out;
}

std::u16string CodePage::Decode(std::string_view bytes) const {
  if (utf8_) return Utf8ToUtf16(bytes);
  if (singleByte_) return DecodeByTable(bytes);
  if (bytes.empty()) return {};
  // Several bytes per character: what the page cannot read becomes U+FFFD (the system's
  // converter has no way to hand the stray byte back).
  const int length = static_cast<int>(bytes.size());
  const int size = ::MultiByteToWideChar(impl_->number, 0, bytes.data(), length, nullptr, 0);
  if (size <= 0) return Utf8ToUtf16(bytes);
  std::u16string out(static_cast<std::size_t>(size), u'\0');
  ::MultiByteToWideChar(impl_->number, 0, bytes.data(), length,
                        reinterpret_cast<LPWSTR>(out.data()), size);
  return out;
}

}  // namespace vindrel::platform
