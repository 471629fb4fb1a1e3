// What code pages are alike on every system: the setting that chooses one, the names that mean
// UTF-8, and the byte tables.
#include "platform/CharServices.h"

#include <cstdlib>

#include "platform/Unicode.h"

namespace vindrel::platform {

CharsetChoice CodePageChoice() {
  const char* forced = std::getenv("VINDREL_CODEPAGE");
  if (forced != nullptr && *forced != '\0')
    return {forced, std::string("VINDREL_CODEPAGE=") + forced};
  return LocaleCharset();
}

bool CodePageMeansUtf8(std::string_view name) {
  std::string n(name);
  for (char& c : n)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return n.empty() || n == "utf-8" || n == "utf8" || n == "ascii" || n == "us-ascii" ||
         n == "ansi_x3.4-1968" || n == "646";
}

void CodePage::SetUtf8() {
  SetMultiByte();
  utf8_ = true;
  name_ = "UTF-8";
}

void CodePage::SetMultiByte() {
  singleByte_ = false;
  for (int b = 0; b < 0x80; ++b) Map(static_cast<unsigned char>(b), char32_t(b));
}

std::optional<char32_t> CodePage::ToUnicode(unsigned char b) const {
  if (!mapped_[b]) return std::nullopt;
  return toUnicode_[b];
}

std::optional<unsigned char> CodePage::FromUnicode(char32_t c) const {
  if (!singleByte_) {
    if (c < 0x80) return static_cast<unsigned char>(c);
    return std::nullopt;
  }
  // A byte stands for c when it decodes to c alone (no best-fit look-alikes); the table is
  // small, so search it.
  for (int b = 0; b < 256; ++b)
    if (mapped_[b] && toUnicode_[b] == c) return static_cast<unsigned char>(b);
  return std::nullopt;
}

std::string CodePage::EncodeByTable(std::u16string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (IsStrayByteUnitAt(text, i)) {
      out.push_back(char(text[i++] - 0xDC00));
      continue;
    }
    const char32_t c = NextCodePoint(text, i);
    const auto b = IsSurrogate(c) ? std::nullopt : FromUnicode(c);
    out.push_back(b ? char(*b) : '?');
  }
  return out;
}

std::u16string CodePage::DecodeByTable(std::string_view bytes) const {
  std::u16string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (!mapped_[b]) {
      out.push_back(char16_t(0xDC00 + b));
    } else {
      char16_t units[2];
      out.append(units, static_cast<std::size_t>(EncodeUtf16(toUnicode_[b], units)));
    }
  }
  return out;
}

}  // namespace vindrel::platform
