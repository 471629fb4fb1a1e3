// What code pages are alike on every system: the names that mean UTF-8 and the byte tables.
#include "platform/CharServices.h"

namespace vindrel::platform {

bool CodePageMeansUtf8(std::string_view name) {
  std::string n(name);
  for (char& c : n)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return n.empty() || n == "utf-8" || n == "utf8" || n == "ascii" || n == "us-ascii" ||
         n == "ansi_x3.4-1968" || n == "646";
}

void CodePage::SetUtf8() {
  utf8_ = true;
  name_ = "UTF-8";
  for (int b = 0; b < 0x80; ++b) Map(static_cast<unsigned char>(b), char32_t(b));
}

std::optional<char32_t> CodePage::ToUnicode(unsigned char b) const {
  if (!mapped_[b]) return std::nullopt;
  return toUnicode_[b];
}

std::optional<unsigned char> CodePage::FromUnicode(char32_t c) const {
  if (utf8_) {
    if (c < 0x80) return static_cast<unsigned char>(c);
    return std::nullopt;
  }
  // A byte stands for c when it decodes to c alone (no best-fit look-alikes); the table is
  // small, so search it.
  for (int b = 0; b < 256; ++b)
    if (mapped_[b] && toUnicode_[b] == c) return static_cast<unsigned char>(b);
  return std::nullopt;
}

}  // namespace vindrel::platform
