// ICU-backed character services.
#include "platform/CharServices.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/Unicode.h"

namespace vindrel::platform {

char16_t LowerUnit(char16_t unit) {
  if (IsSurrogate(unit)) return unit;
  const UChar32 lower = u_tolower(unit);
  if (lower < 0 || lower > 0xFFFF || lower == 0) return unit;
  return static_cast<char16_t>(lower);
}

const char16_t* LowerUnitTable() {
  static const std::unique_ptr<char16_t[]> table = [] {
    auto t = std::make_unique<char16_t[]>(65536);
    for (std::uint32_t u = 0; u < 65536; ++u) t[u] = LowerUnit(static_cast<char16_t>(u));
    return t;
  }();
  return table.get();
}

bool IsAlphaNumericUnit(char16_t unit) {
  if (IsSurrogate(unit)) return false;
  return u_isalnum(unit) != 0;
}

int CompareTextIgnoreCase(std::u16string_view a, std::u16string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  const int r =
      u_strCaseCompare(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                       reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()),
                       U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) return a.compare(b);
  return r;
}

std::u16string FoldCase(std::u16string_view text) {
  std::u16string folded(text.size(), u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()),
                      reinterpret_cast<const UChar*>(text.data()),
                      static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      folded.resize(static_cast<std::size_t>(length));  // a folding may be longer ("ß" is "ss")
      continue;
    }
    if (U_FAILURE(status)) break;
    folded.resize(static_cast<std::size_t>(length));
    return folded;
  }
  return std::u16string(text);  // as CompareTextIgnoreCase falls back to the units themselves
}

bool SameFolderName(std::u16string_view a, std::u16string_view b) {
  return a == b;
}

std::u16string FolderNameKey(std::u16string_view path) {
  return std::u16string(path);
}

namespace {

std::string CharsetOfLocale() {
  const char* vars[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (const char* var : vars) {
    const char* value = std::getenv(var);
    if (value == nullptr || *value == '\0') continue;
    std::string locale = value;
    const auto dot = locale.find('.');
    if (dot == std::string::npos) return {};  // "C", "POSIX" or a bare language: treated as UTF-8
    std::string charset = locale.substr(dot + 1);
    const auto at = charset.find('@');
    if (at != std::string::npos) charset.resize(at);
    return charset;
  }
  return {};
}

}  // namespace

std::string CodePageName() {
  const char* forced = std::getenv("VINDREL_CODEPAGE");
  std::string name = (forced != nullptr && *forced != '\0') ? forced : CharsetOfLocale();
  return CodePageMeansUtf8(name) ? "UTF-8" : name;
}

struct CodePage::Impl {
  UConverter* converter = nullptr;
  ~Impl() {
    if (converter != nullptr) ucnv_close(converter);
  }
};

CodePage::CodePage(const std::string& name) : name_(name), impl_(std::make_unique<Impl>()) {
  if (CodePageMeansUtf8(name)) {
    SetUtf8();
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  impl_->converter = ucnv_open(name.c_str(), &status);
  if (U_FAILURE(status) || impl_->converter == nullptr)
    throw std::runtime_error("unknown code page '" + name + "'");
  if (ucnv_getMaxCharSize(impl_->converter) != 1)
    throw std::runtime_error("code page '" + name + "' is not an 8-bit code page");
  // Unmappable bytes must fail rather than turn into U+FFFD or U+001A.
  ucnv_setToUCallBack(impl_->converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                      &status);
  ucnv_setFromUCallBack(impl_->converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  for (int b = 0; b < 256; ++b) {
    const char byte = char(b);
    UChar out[4];
    status = U_ZERO_ERROR;
    ucnv_reset(impl_->converter);
    const int32_t n = ucnv_toUChars(impl_->converter, out, 4, &byte, 1, &status);
    if (U_SUCCESS(status) && n >= 1) {
      UChar32 cp = 0;
      int32_t i = 0;
      U16_NEXT(out, i, n, cp);
      if (i == n) Map(static_cast<unsigned char>(b), char32_t(cp));
    }
  }
}

CodePage::~CodePage() = default;

std::string CodePage::Encode(std::u16string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = FromUnicode(NextCodePoint(text, i));
    out.push_back(b ? char(*b) : '?');
  }
  return out;
}

}  // namespace vindrel::platform
