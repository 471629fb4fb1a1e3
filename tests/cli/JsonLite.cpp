// A strict recursive-descent JSON reader.
#include "tests/cli/JsonLite.h"

#include <gtest/gtest.h>

#include <charconv>

#include "platform/Unicode.h"
#include "tests/support/ReferenceUtf8.h"

namespace vindrel::test {

namespace {

// Parses JSON text into a tree of JsonValue by recursive descent, then offers lookups on that
// tree. All parsing methods of the reader share one cursor, pos_, and move it past what they
// accept. A false from any of them ends the whole parse, so the cursor is not put back on failure.
// ParseJson runs a fresh reader over one document, and JsonLines does so for each line of a
// program's output.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonValue> Document() {
    JsonValue value;
    if (!Value(value, 0)) return std::nullopt;
    Space();
    // Only white space may follow the value, so "1 2" is refused.
    if (pos_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void Space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }
  bool Literal(std::string_view word) {
    // substr cuts off at the end of the text, so a short remainder simply compares unequal. Only a
    // prefix is matched: in "truex" the x is left for the caller, which refuses it.
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool Value(JsonValue& v, int depth) {
    // Bounds the recursion, so deeply nested input fails instead of exhausting the stack. The
    // outermost value has depth 0.
    if (depth > 64) return false;
    Space();
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    if (c == '{') return Object(v, depth);
    if (c == '[') return Array(v, depth);
    if (c == '"') {
      v.kind = JsonValue::Kind::String;
      return String(v.string);
    }
    if (Literal("true")) {
      v.kind = JsonValue::Kind::Boolean;
      v.boolean = true;
      return true;
    }
    if (Literal("false")) {
      v.kind = JsonValue::Kind::Boolean;
      return true;
    }
    // Leaves v as it was constructed, without setting a kind.
    if (Literal("null")) return true;
    // Anything else must be a number; a stray character fails there for want of digits.
    return Number(v);
  }

  bool Object(JsonValue& v, int depth) {
    v.kind = JsonValue::Kind::Object;
    ++pos_;
    Space();
    if (pos_ < text_.size() && text_[pos_] == '}') return ++pos_, true;
    for (;;) {
      Space();
      std::u16string key;
      // After a comma the loop comes back here and demands a quote, so the trailing comma in
      // {"a":1,} is refused.
      if (pos_ >= text_.size() || text_[pos_] != '"' || !String(key)) return false;
      Space();
      if (pos_ >= text_.size() || text_[pos_++] != ':') return false;
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      // Members keep their order in the text, and a repeated key is stored again rather than
      // refused; a lookup finds the first.
      v.members.emplace_back(platform::Utf16ToUtf8(key), std::move(member));
      Space();
      if (pos_ >= text_.size()) return false;
      if (text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      return text_[pos_++] == '}';
    }
  }

  bool Array(JsonValue& v, int depth) {
    v.kind = JsonValue::Kind::Array;
    ++pos_;
    Space();
    if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, true;
    for (;;) {
      JsonValue item;
      // In "[1,]" Value meets the bracket after the comma and fails, so a trailing comma is
      // refused here as well.
      if (!Value(item, depth + 1)) return false;
      v.items.push_back(std::move(item));
      Space();
      if (pos_ >= text_.size()) return false;
      if (text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      return text_[pos_++] == ']';
    }
  }

  bool Hex4(char16_t& unit) {
    if (pos_ + 4 > text_.size()) return false;
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      // Each digit shifts the earlier ones up by four bits: "00e9" goes 0, 0, 0xe, 0xe9.
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value |= unsigned(c - 'A' + 10);
      else
        return false;
    }
    unit = static_cast<char16_t>(value);
    return true;
  }

  // One UTF-8 character, which must be well formed.
  bool Utf8Char(std::u16string& out) {
    const RefUtf8Char c = RefDecodeUtf8(text_.substr(pos_));
    if (c.length == 0) return false;
    pos_ += c.length;
    const RefUtf16 units = RefToUtf16(c.cp);
    // A character beyond U+FFFF adds two units, a surrogate pair.
    out.append(units.u.data(), units.units);
    return true;
  }

  bool String(std::u16string& out) {
    ++pos_;  // the opening quote
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '"') return ++pos_, true;
      // Raw control characters must be escaped in JSON. Without the cast, bytes from 0x80 up would
      // be negative where char is signed and be refused too.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        if (!Utf8Char(out)) return false;
        continue;
      }
      if (++pos_ >= text_.size()) return false;
      const char e = text_[pos_++];
      switch (e) {
        case '"':
          out.push_back(u'"');
          break;
        case '\\':
          out.push_back(u'\\');
          break;
        case '/':
          out.push_back(u'/');
          break;
        case 'b':
          out.push_back(u'\b');
          break;
        case 'f':
          out.push_back(u'\f');
          break;
        case 'n':
          out.push_back(u'\n');
          break;
        case 'r':
          out.push_back(u'\r');
          break;
        case 't':
          out.push_back(u'\t');
          break;
        case 'u': {
          char16_t unit;
          if (!Hex4(unit)) return false;
          out.push_back(unit);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  bool Number(JsonValue& v) {
    const std::size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    // Skips a run of digits and returns its length, so that each part of a number can insist on at
    // least one.
    const auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    const std::size_t intStart = pos_;
    const std::size_t intDigits = digits();
    // "0" and "-0" pass, "01" does not: intStart lies after the sign, so the zero is seen in "-01"
    // too.
    if (intDigits == 0 || (intDigits > 1 && text_[intStart] == '0')) return false;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (digits() == 0) return false;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (digits() == 0) return false;
    }
    v.kind = JsonValue::Kind::Number;
    // Keeps the exact spelling, which tells 1.0 from 1 when the converted values are equal.
    v.numberText = std::string(text_.substr(start, pos_ - start));
    // from_chars ignores the locale. A value out of range leaves v.number unchanged while the
    // parse still succeeds.
    std::from_chars(v.numberText.data(), v.numberText.data() + v.numberText.size(), v.number);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

// Tells a member that is null from one that is absent, which operator[] cannot.
bool JsonValue::Has(std::string_view key) const {
  for (const auto& [name, value] : members)
    if (name == key) return true;
  return false;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  // Static, so the reference stays valid after the return. A missing key yields this value, and
  // chained lookups such as v["a"]["b"] work without checks; a found member lives only as long as
  // its parent.
  static const JsonValue kNull;
  for (const auto& [name, value] : members)
    if (name == key) return value;
  return kNull;
}

std::vector<std::string> JsonValue::Keys() const {
  std::vector<std::string> keys;
  for (const auto& member : members) keys.push_back(member.first);
  return keys;
}

std::string JsonValue::Utf8() const {
  return platform::Utf16ToUtf8(string);
}

std::optional<JsonValue> ParseJson(std::string_view text) {
  return Reader(text).Document();
}

// Parses output that holds one JSON document a line. A bad line, an empty one included, fails the
// test but is skipped, so later lines are still read and the result can be shorter than the
// output.
std::vector<JsonValue> JsonLines(const std::string& out) {
  std::vector<JsonValue> values;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t stop = out.find('\n', start);
    EXPECT_NE(stop, std::string::npos) << "the last line has no newline";
    // An unfinished last line is reported above and not parsed.
    if (stop == std::string::npos) break;
    const std::string line = out.substr(start, stop - start);
    auto value = ParseJson(line);
    EXPECT_TRUE(value.has_value()) << "not valid JSON: " << line;
    if (value) values.push_back(std::move(*value));
    start = stop + 1;
  }
  return values;
}

}  // namespace vindrel::test
