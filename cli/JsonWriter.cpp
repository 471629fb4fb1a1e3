// JSON string escaping from UTF-16 and the one-line object builder.
#include "cli/JsonWriter.h"

#include <fmt/format.h>

namespace vindrel::cli {

namespace {

// Writes one-line JSON objects into a string, doing the UTF-16 to UTF-8 conversion by hand.
// AppendJsonString joins surrogate pairs, escapes what JSON requires and passes the remaining
// characters to AppendUtf8, which chooses one to four bytes by the size of the code point. The
// JsonObject methods put a key before each value, and Line ends the object, so it comes after the
// last member.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00E9 gives C3 A9: the upper bits go into the lead byte, the low six into the second.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC gives E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // U+1F600 gives F0 9F 98 80.
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

void AppendJsonString(std::string& out, std::u16string_view text) {
  out.push_back('"');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // The bound is checked before text[i + 1] is read, so a high surrogate at the very end counts
    // as lone.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Each half carries ten bits: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
      AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      // Skips the low half; the loop's own increment skips the high one.
      ++i;
      continue;
    }
    switch (c) {
      case u'"':
        out += "\\\"";
        continue;
      case u'\\':
        out += "\\\\";
        continue;
      case u'\b':
        out += "\\b";
        continue;
      case u'\f':
        out += "\\f";
        continue;
      case u'\n':
        out += "\\n";
        continue;
      case u'\r':
        out += "\\r";
        continue;
      case u'\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    // Pairs were consumed above, so a surrogate found here is a lone one.
    if (c < 0x20 || IsHighSurrogate(c) || IsLowSurrogate(c)) {
      fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
      continue;
    }
    // A single unit outside the surrogate range, so at most three bytes are written.
    AppendUtf8(out, c);
  }
  out.push_back('"');
}

JsonObject::JsonObject() {
  text_.push_back('{');
}

// `key` is copied unescaped, so a quote or backslash in it would break the line.
void JsonObject::Key(std::string_view key) {
  if (!empty_) text_.push_back(',');
  empty_ = false;
  text_.push_back('"');
  text_.append(key);
  text_ += "\":";
}

JsonObject& JsonObject::String(std::string_view key, std::u16string_view value) {
  Key(key);
  AppendJsonString(text_, value);
  return *this;
}

JsonObject& JsonObject::AsciiString(std::string_view key, std::string_view value) {
  Key(key);
  text_.push_back('"');
  text_.append(value);
  text_.push_back('"');
  return *this;
}

JsonObject& JsonObject::Integer(std::string_view key, std::int64_t value) {
  Key(key);
  fmt::format_to(std::back_inserter(text_), "{}", value);
  return *this;
}

JsonObject& JsonObject::Boolean(std::string_view key, bool value) {
  Key(key);
  text_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::Fixed3(std::string_view key, double value) {
  Key(key);
  fmt::format_to(std::back_inserter(text_), "{:.3f}", value);
  return *this;
}

// `closed_` keeps a second call from adding another brace and newline.
const std::string& JsonObject::Line() {
  if (!closed_) {
    text_ += "}\n";
    closed_ = true;
  }
  return text_;
}

}  // namespace vindrel::cli
