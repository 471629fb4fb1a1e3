// Escapes for the characters a terminal acts on, in names shown on one.
#include "cli/TerminalText.h"

#include "platform/Paths.h"
#include "platform/Unicode.h"

namespace vindrel::cli {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsBidiControl(char16_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Whether the unit at `i` is escaped; `i` is never the low half of a pair.
bool Escaped(std::u16string_view text, std::size_t i) {
  const char16_t c = text[i];
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  if (c == u'\\') return platform::PathDelim != u'\\';
  if (IsBidiControl(c)) return true;
  // A stray byte of a name that is not UTF-8: a terminal could read it as a control.
  if (IsLowSurrogate(c)) return true;
  return IsHighSurrogate(c) && !(i + 1 < text.size() && IsLowSurrogate(text[i + 1]));
}

void AppendEscape(char16_t c, std::string& out) {
  switch (c) {
    case 0x07:
      out += "\\a";
      return;
    case 0x08:
      out += "\\b";
      return;
    case 0x09:
      out += "\\t";
      return;
    case 0x0A:
      out += "\\n";
      return;
    case 0x0B:
      out += "\\v";
      return;
    case 0x0C:
      out += "\\f";
      return;
    case 0x0D:
      out += "\\r";
      return;
    case 0x1B:
      out += "\\e";
      return;
    case u'\\':
      out += "\\\\";
      return;
    default:
      break;
  }
  if (c < 0x80 || (c >= 0xDC80 && c <= 0xDCFF)) {
    // A control of ASCII, or the byte that a lone U+DCxx stands for.
    const unsigned byte = c & 0xFF;
    out += "\\x";
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0xF]);
    return;
  }
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
}

}  // namespace

bool NeedsTerminalEscapes(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Most names are printable ASCII: one comparison each.
    if (c >= 0x20 && c < 0x7F && c != u'\\') continue;
    if (Escaped(text, i)) return true;
    if (IsHighSurrogate(c)) ++i;  // a pair: one character, shown as it is
  }
  return false;
}

void AppendTerminalText(std::u16string_view text, std::string& out) {
  std::size_t plain = 0;  // start of the run not yet appended
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0x20 && c < 0x7F && c != u'\\') continue;
    if (!Escaped(text, i)) {
      if (IsHighSurrogate(c)) ++i;
      continue;
    }
    platform::AppendUtf16AsUtf8(text.substr(plain, i - plain), out);
    AppendEscape(c, out);
    plain = i + 1;
  }
  platform::AppendUtf16AsUtf8(text.substr(plain), out);
}

}  // namespace vindrel::cli
