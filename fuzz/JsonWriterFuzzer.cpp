// Fuzzes the JSON writer of vindrel-find: any UTF-16 text, lone surrogates included, must come
// out as valid JSON that decodes back to the very same units.
//
// Input layout:
//   "T" + text   text seeds: lines of UTF-8 where valid (a byte that is not becomes
//                U+DC00 + byte, as in file names), with \uXXXX (four hex digits) for any
//                UTF-16 unit; each line is one string
//   otherwise    the bytes are little-endian UTF-16 units (an odd last byte is dropped),
//                one string, also split in two at its middle (which may part a surrogate pair)
// The numbers written beside the strings come from the first bytes of the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cli/JsonObject.h"
#include "fuzz/FuzzText.h"
#include "platform/Unicode.h"
#include "tests/support/ReferenceUtf8.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view json) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(json.size()), json.data());
  std::abort();
}

using vindrel::fuzz::DecodeText;
using vindrel::fuzz::HexDigit;

// A strict reader of the JSON the writer makes (RFC 8259): strings must be well-formed UTF-8
// with no raw control character, escapes are only the eight short ones and \uXXXX, and
// numbers follow the JSON grammar. Every failure aborts with the offending text.
class StrictReader {
 public:
  explicit StrictReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void Expect(char c) {
    if (Peek() != c) Fail("unexpected character", text_);
    ++pos_;
  }
  void ExpectWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) Fail("bad literal", text_);
    pos_ += word.size();
  }

  // A string literal, decoded to UTF-16 units.
  std::u16string String() {
    Expect('"');
    std::u16string out;
    for (;;) {
      if (AtEnd()) Fail("unterminated string", text_);
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c < 0x20) Fail("raw control character in a string", text_);
      if (c == '\\') {
        Escape(out);
        continue;
      }
      Utf8Char(out);
    }
  }

  // A number; returns its text.
  std::string_view Number() {
    const std::size_t start = pos_;
    if (Peek() == '-') ++pos_;
    const std::size_t intStart = pos_;
    const std::size_t intDigits = Digits();
    if (intDigits == 0 || (intDigits > 1 && text_[intStart] == '0'))
      Fail("bad integer part", text_);
    if (Peek() == '.') {
      ++pos_;
      if (Digits() == 0) Fail("bad fraction", text_);
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++pos_;
      if (Peek() == '+' || Peek() == '-') ++pos_;
      if (Digits() == 0) Fail("bad exponent", text_);
    }
    return text_.substr(start, pos_ - start);
  }

 private:
  std::size_t Digits() {
    const std::size_t from = pos_;
    while (Peek() >= '0' && Peek() <= '9') ++pos_;
    return pos_ - from;
  }

  void Escape(std::u16string& out) {
    ++pos_;
    if (AtEnd()) Fail("escape at the end", text_);
    const char e = text_[pos_++];
    static constexpr std::string_view kShort = "\"\\/bfnrt";
    static constexpr std::u16string_view kValue = u"\"\\/\b\f\n\r\t";
    if (const auto k = kShort.find(e); k != std::string_view::npos) {
      out.push_back(kValue[k]);
      return;
    }
    if (e != 'u' || pos_ + 4 > text_.size()) Fail("bad escape", text_);
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = HexDigit(text_[pos_++]);
      if (d < 0) Fail("bad \\u escape", text_);
      value = value * 16 + static_cast<unsigned>(d);
    }
    out.push_back(static_cast<char16_t>(value));
  }

  void Utf8Char(std::u16string& out) {
    const vindrel::test::RefUtf8Char c = vindrel::test::RefDecodeUtf8(text_.substr(pos_));
    if (c.length == 0) Fail("malformed UTF-8", text_);
    pos_ += c.length;
    const vindrel::test::RefUtf16 units = vindrel::test::RefToUtf16(c.cp);
    out.append(units.u.data(), units.units);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

template <typename T>
T Take(const std::uint8_t* data, std::size_t size, std::size_t at) {
  unsigned char bytes[sizeof(T)] = {};
  for (std::size_t i = 0; i < sizeof(T) && at + i < size; ++i) bytes[i] = data[at + i];
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

void CheckStringEquals(StrictReader& reader, std::u16string_view expected, std::string_view json) {
  if (reader.String() != expected) Fail("string does not decode to the units written", json);
}

void CheckKey(StrictReader& reader, std::u16string_view key, std::string_view json) {
  CheckStringEquals(reader, key, json);
  reader.Expect(':');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::u16string> strings;
  if (size > 0 && data[0] == 'T') {
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t from = 0;
    for (;;) {
      const std::size_t newline = text.find('\n', from);
      strings.push_back(DecodeText(text.substr(from, newline - from)));
      if (newline == std::string_view::npos) break;
      from = newline + 1;
    }
  } else {
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::size_t half = units.size() / 2;
    strings = {units, units.substr(0, half), units.substr(half)};
  }

  // A string appended after other text: the text before stays, one literal follows.
  {
    const std::string prefix = "[0,";
    std::string out = prefix;
    vindrel::cli::AppendJsonString(out, strings[0]);
    if (out.compare(0, prefix.size(), prefix) != 0) Fail("text before the string changed", out);
    StrictReader reader(std::string_view(out).substr(prefix.size()));
    CheckStringEquals(reader, strings[0], out);
    if (!reader.AtEnd()) Fail("more than one literal appended", out);
  }

  // A whole event line.
  const auto integer = Take<std::int64_t>(data, size, 0);
  // Elapsed times: always finite, and far below a billion seconds.
  auto seconds = Take<double>(data, size, 8);
  seconds = std::isfinite(seconds) ? std::fmod(seconds, 1e9) : 0;
  const bool flag = size > 16 && (data[16] & 1) != 0;
  vindrel::cli::JsonObject object;
  object.String("name", strings[0])
      .StringArray("masks", strings)
      .Integer("size", integer)
      .Boolean("aborted", flag)
      .Fixed3("seconds", seconds)
      .AsciiString("event", "match");
  const std::string& line = object.Line();
  if (line.empty() || line.back() != '\n') Fail("line without its newline", line);
  StrictReader reader(std::string_view(line).substr(0, line.size() - 1));
  reader.Expect('{');
  CheckKey(reader, u"name", line);
  CheckStringEquals(reader, strings[0], line);
  reader.Expect(',');
  CheckKey(reader, u"masks", line);
  reader.Expect('[');
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (i > 0) reader.Expect(',');
    CheckStringEquals(reader, strings[i], line);
  }
  reader.Expect(']');
  reader.Expect(',');
  CheckKey(reader, u"size", line);
  if (reader.Number() != std::to_string(integer)) Fail("integer written wrongly", line);
  reader.Expect(',');
  CheckKey(reader, u"aborted", line);
  reader.ExpectWord(flag ? "true" : "false");
  reader.Expect(',');
  CheckKey(reader, u"seconds", line);
  const std::string number(reader.Number());
  const auto point = number.find('.');
  if (point == std::string::npos || number.size() - point != 4) Fail("not three decimals", line);
  if (std::abs(std::strtod(number.c_str(), nullptr) - seconds) >
      0.0005 + std::abs(seconds) * 4 * std::numeric_limits<double>::epsilon())
    Fail("seconds written wrongly", line);
  reader.Expect(',');
  CheckKey(reader, u"event", line);
  CheckStringEquals(reader, u"match", line);
  reader.Expect('}');
  if (!reader.AtEnd()) Fail("text after the object", line);
  return 0;
}
