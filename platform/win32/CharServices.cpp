// Character services from the Windows locale functions: lower case and word characters per
// UTF-16 unit, the ANSI code page, and the user locale's comparison without case.
#include "platform/CharServices.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/win32/Wide.h"

namespace vindrel::platform {

namespace {

using win32::Wide;

bool IsSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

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
  return CompareWithoutCase(a, b) == 0;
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
  return FoldCase(path);
}

std::string CodePageName() {
  const char* forced = std::getenv("VINDREL_CODEPAGE");
  if (forced != nullptr && *forced != '\0')
    return CodePageMeansUtf8(forced) ? "UTF-8" : std::string(forced);
  const UINT ansi = ::GetACP();
  if (ansi == CP_UTF8) return "UTF-8";
  return "windows-" + std::to_string(ansi);
}

struct CodePage::Impl {
  UINT number = CP_UTF8;
};

CodePage::CodePage(const std::string& name) : name_(name), impl_(std::make_unique<Impl>()) {
  if (CodePageMeansUtf8(name)) {
    SetUtf8();
    return;
  }
  impl_->number = CodePageNumber(name);
  CPINFO info;
  if (impl_->number == 0 || !::IsValidCodePage(impl_->number) || !::GetCPInfo(impl_->number, &info))
    throw std::runtime_error("unknown code page '" + name + "'");
  // A double-byte ANSI code page (Japanese, Chinese, Korean Windows) is still the page of
  // text without a byte-order mark: its lead bytes stand for nothing alone.
  if (info.MaxCharSize > 2)
    throw std::runtime_error("code page '" + name + "' is not an 8-bit code page");
  for (int b = 0; b < 256; ++b) {
    const char byte = char(b);
    wchar_t out[2];
    if (::MultiByteToWideChar(impl_->number, MB_ERR_INVALID_CHARS, &byte, 1, out, 2) == 1) {
      Map(static_cast<unsigned char>(b), char32_t(out[0]));
    }
  }
}

CodePage::~CodePage() = default;

std::string CodePage::Encode(std::u16string_view text) const {
  if (text.empty()) return {};
  if (utf8_) {
    std::string out;
    for (char16_t unit : text) out.push_back(unit < 0x80 ? char(unit) : '?');
    return out;
  }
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

}  // namespace vindrel::platform
