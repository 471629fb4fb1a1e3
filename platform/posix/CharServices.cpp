// ICU-backed character services.
#include "platform/CharServices.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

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

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

UConverter* OpenConverter(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name.c_str(), &status);
  if (U_FAILURE(status)) {
    if (converter != nullptr) ucnv_close(converter);
    return nullptr;
  }
  return converter;
}

// The desktop numbers its code pages: 1252 is windows-1252, 437 the old PC page, 28591 to
// 28605 the ISO 8859 pages. Returns the converter and the name it was found by.
UConverter* OpenNumberedPage(const std::string& number, std::string& name) {
  std::vector<std::string> candidates = {"windows-" + number, "cp" + number, "ibm-" + number};
  if (number.size() == 5 &&
      (number.compare(0, 4, "2859") == 0 || number.compare(0, 4, "2860") == 0))
    candidates.push_back("ISO-8859-" + std::to_string(std::stoi(number) - 28590));
  for (const auto& candidate : candidates) {
    if (UConverter* converter = OpenConverter(candidate)) {
      name = candidate;
      return converter;
    }
  }
  return nullptr;
}

// Bytes that are not valid text become U+DC00 + byte, losslessly.
void EscapeInvalidBytes(const void*, UConverterToUnicodeArgs* args, const char* codeUnits,
                        int32_t length, UConverterCallbackReason reason, UErrorCode* error) {
  if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) return;
  *error = U_ZERO_ERROR;
  for (int32_t i = 0; i < length; ++i) {
    const UChar unit = StrayByteUnit(static_cast<unsigned char>(codeUnits[i]));
    ucnv_cbToUWriteUChars(args, &unit, 1, 0, error);
  }
}

// The byte table of a page of one byte per character from the C library's iconv, for the
// pages ICU does not know (GEORGIAN-PS, ARMSCII-8, KOI8-T, TCVN5712-1). False when iconv does
// not know the page either, or when a byte begins a longer character: such a page would need
// a converter for every text, which only ICU gives here.
template <typename MapByte>
bool TableFromIconv(const std::string& name, MapByte map) {
  const iconv_t cd = ::iconv_open("UTF-32LE", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  bool singleByte = true;
  for (int b = 0; b < 256 && singleByte; ++b) {
    char in = char(b);
    unsigned char out[16];
    char* inPtr = &in;
    auto* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::size_t done = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (done == static_cast<std::size_t>(-1) && errno == EINVAL) singleByte = false;
    // A page that joins a letter with a following mark (TCVN5712-1) holds the letter back
    // until told that no more input comes.
    if (done != static_cast<std::size_t>(-1))
      done = ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    // Exactly one character: a byte that decodes to two (a base and a combining mark) or to
    // nothing is left unmapped, as a byte that is not valid text.
    if (done == static_cast<std::size_t>(-1) || sizeof out - outLeft != 4) continue;
    map(static_cast<unsigned char>(b),
        char32_t(out[0] | out[1] << 8 | out[2] << 16 | char32_t(out[3]) << 24));
  }
  ::iconv_close(cd);
  return singleByte;
}

}  // namespace

struct CodePage::Impl {
  UConverter* converter = nullptr;
  ~Impl() {
    if (converter != nullptr) ucnv_close(converter);
  }
  // Whether every printable ASCII character is its own single byte, both ways: those are the
  // characters the 8-bit tables fold and classify. (Pages of IBM's lineage swap a few control
  // codes, which no table looks at.)
  bool WritesAsciiAsAscii() {
    for (int b = 0x20; b < 0x7F; ++b) {
      const char byte = char(b);
      UChar unit = 0;
      UErrorCode status = U_ZERO_ERROR;
      ucnv_reset(converter);
      if (ucnv_toUChars(converter, &unit, 1, &byte, 1, &status) != 1 || U_FAILURE(status) ||
          unit != b)
        return false;
      char back[8];
      status = U_ZERO_ERROR;
      ucnv_reset(converter);
      if (ucnv_fromUChars(converter, back, sizeof back, &unit, 1, &status) != 1 ||
          U_FAILURE(status) || back[0] != byte)
        return false;
    }
    return true;
  }
};

CodePage::CodePage(const std::string& name) : name_(name), impl_(std::make_unique<Impl>()) {
  if (CodePageMeansUtf8(name)) {
    SetUtf8();
    return;
  }
  impl_->converter = AllDigits(name) ? OpenNumberedPage(name, name_) : OpenConverter(name);
  if (impl_->converter == nullptr) {
    // ICU first, the C library second: the byte table is all a page of single bytes needs.
    if (AllDigits(name) ||
        !TableFromIconv(name, [this](unsigned char b, char32_t c) { Map(b, c); }))
      throw std::runtime_error("unknown code page '" + name + "'");
    for (int b = 0x20; b < 0x7F; ++b)
      if (!ToUnicode(static_cast<unsigned char>(b)) ||
          *ToUnicode(static_cast<unsigned char>(b)) != char32_t(b))
        throw std::runtime_error("code page '" + name + "' does not write ASCII as single bytes");
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  const std::string canonical = ucnv_getName(impl_->converter, &status);
  if (canonical == "UTF-8" || canonical == "US-ASCII") {
    // ASCII is UTF-8 too: both read files without a mark as UTF-8.
    SetUtf8();
    return;
  }
  // Unmappable bytes must fail rather than turn into U+FFFD or U+001A.
  ucnv_setToUCallBack(impl_->converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                      &status);
  ucnv_setFromUCallBack(impl_->converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  if (ucnv_getMaxCharSize(impl_->converter) != 1) {
    // The 8-bit scan reads a double-byte page's characters whole, by its lead bytes; any
    // other such page it takes byte by byte, which reads its ASCII right and its other
    // characters as the bytes of the phrase's encoded form.
    if (!impl_->WritesAsciiAsAscii())
      throw std::runtime_error("code page '" + name + "' does not write ASCII as single bytes");
    SetMultiByte();
    // The phrase is encoded whole; what the page lacks becomes '?'.
    status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(impl_->converter, UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr,
                          nullptr, &status);
    ucnv_setSubstChars(impl_->converter, "?", 1, &status);
    if (ucnv_getMaxCharSize(impl_->converter) == 2) FindLeadBytes();
    return;
  }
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

void CodePage::FindLeadBytes() {
  UBool starters[256] = {};
  UErrorCode status = U_ZERO_ERROR;
  ucnv_getStarters(impl_->converter, starters, &status);
  if (U_FAILURE(status)) return;  // not a table-driven page (ISO-2022 and the like)
  for (int b = 0x80; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    lead_[byte] = starters[b] != 0;
    doubleByte_ = doubleByte_ || lead_[byte];
  }
  // The bytes beyond ASCII that stand alone (the half-width katakana of 932).
  for (int b = 0x80; b < 256; ++b) {
    if (lead_[b]) continue;
    const char byte = char(b);
    UChar unit = 0;
    status = U_ZERO_ERROR;
    ucnv_resetToUnicode(impl_->converter);
    if (ucnv_toUChars(impl_->converter, &unit, 1, &byte, 1, &status) == 1 && U_SUCCESS(status))
      Map(static_cast<unsigned char>(b), char32_t(unit));
  }
}

std::optional<char32_t> CodePage::PairToUnicode(unsigned char lead, unsigned char trail) const {
  if (!doubleByte_ || !lead_[lead]) return std::nullopt;
  const char bytes[2] = {char(lead), char(trail)};
  UChar out[4];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_resetToUnicode(impl_->converter);
  const int32_t n = ucnv_toUChars(impl_->converter, out, 4, bytes, 2, &status);
  if (U_FAILURE(status) || n < 1) return std::nullopt;
  UChar32 cp = 0;
  int32_t i = 0;
  U16_NEXT(out, i, n, cp);
  if (i != n) return std::nullopt;
  return char32_t(cp);
}

CodePage::~CodePage() = default;

std::string CodePage::Encode(std::u16string_view text) const {
  if (utf8_) return Utf16ToUtf8(text);
  if (singleByte_) return EncodeByTable(text);
  std::string out;
  // Several bytes per character: runs between byte escapes go through the converter.
  const auto encodeRun = [this, &out](std::u16string_view run) {
    if (run.empty()) return;
    const auto* units = reinterpret_cast<const UChar*>(run.data());
    const auto length = static_cast<int32_t>(run.size());
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(impl_->converter);
    const int32_t needed = ucnv_fromUChars(impl_->converter, nullptr, 0, units, length, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
      out.append(run.size(), '?');
      return;
    }
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(needed));
    status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(impl_->converter);
    ucnv_fromUChars(impl_->converter, out.data() + at, needed, units, length, &status);
    if (U_FAILURE(status)) out.resize(at);
  };
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsStrayByteUnitAt(text, i)) continue;
    encodeRun(text.substr(runStart, i - runStart));
    out.push_back(char(text[i] - 0xDC00));
    runStart = i + 1;
  }
  encodeRun(text.substr(runStart));
  return out;
}

std::u16string CodePage::Decode(std::string_view bytes) const {
  if (utf8_) return Utf8ToUtf16(bytes);
  if (singleByte_) return DecodeByTable(bytes);
  UConverter* converter = impl_->converter;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_resetToUnicode(converter);
  UConverterToUCallback previous = nullptr;
  const void* previousContext = nullptr;
  ucnv_setToUCallBack(converter, EscapeInvalidBytes, nullptr, &previous, &previousContext, &status);
  std::u16string out;
  const auto length = static_cast<int32_t>(bytes.size());
  const int32_t needed = ucnv_toUChars(converter, nullptr, 0, bytes.data(), length, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status)) {
    out.resize(static_cast<std::size_t>(needed));
    status = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter);
    ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()), needed, bytes.data(), length,
                  &status);
  }
  if (U_FAILURE(status)) out = Utf8ToUtf16(bytes);
  status = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter, previous, previousContext, nullptr, nullptr, &status);
  return out;
}

}  // namespace vindrel::platform
