// JSON string escaping from UTF-16 and the one-line object builder.
#include "cli/JsonObject.h"

#include <fmt/format.h>

#include "platform/Unicode.h"

namespace vindrel::cli {

// Builds a JSON object as text in a single buffer, member by member, and escapes UTF-16 strings on
// the way. Each member method calls Key, which writes the comma and the name, and then appends its
// value; Line closes the object once. Clear must come before the next object is begun in the same
// buffer, since members added after Line would land behind the closing brace.
void AppendJsonString(std::string& out, std::u16string_view text) {
  out.push_back('"');
  for (std::size_t i = 0; i < text.size();) {
    // Most names are plain ASCII: a run of it is copied as it is, with one size check.
    std::size_t plain = i;
    // DEL (0x7f) ends a run as well, though it needs no escape: it takes the slower path below and
    // is encoded there.
    while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7f &&
           text[plain] != u'"' && text[plain] != u'\\')
      ++plain;
    if (plain > i) {
      const std::size_t at = out.size();
      out.resize(at + (plain - i));
      // The pointer is taken after the resize, which may move the buffer. The loop moves `i`
      // itself, up to `plain`.
      for (char* to = out.data() + at; i < plain; ++i) *to++ = static_cast<char>(text[i]);
      continue;
    }
    // Has to move `i` past what it read, as the loop header has no increment.
    const char32_t c = platform::NextCodePoint(text, i);
    switch (c) {
      case U'"':
        out += "\\\"";
        continue;
      case U'\\':
        out += "\\\\";
        continue;
      case U'\b':
        out += "\\b";
        continue;
      case U'\f':
        out += "\\f";
        continue;
      case U'\n':
        out += "\\n";
        continue;
      case U'\r':
        out += "\\r";
        continue;
      case U'\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (c < 0x20 || platform::IsSurrogate(c)) {
      fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
      continue;
    }
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(platform::EncodeUtf8(c, bytes)));
  }
  out.push_back('"');
}

JsonObject::JsonObject() {
  text_.push_back('{');
}

// Both flags go back with the text: without `empty_` the new object would begin with a comma, and
// without `closed_` Line would leave it open.
JsonObject& JsonObject::Clear() {
  text_.assign(1, '{');
  empty_ = true;
  closed_ = false;
  return *this;
}

// Has to be followed by exactly one value. Integer("a", 1) and then Integer("b", 2) leave
// {"a":1,"b":2 in the buffer.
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

// Returns a reference to the buffer itself, so a later Clear changes what the caller holds.
const std::string& JsonObject::Line() {
  if (!closed_) {
    text_ += "}\n";
    closed_ = true;
  }
  return text_;
}

}  // namespace vindrel::cli
