// A strict little JSON reader for checking the command's output: rejects anything that is not
// valid JSON in valid UTF-8, and keeps string values as UTF-16 so lone surrogates show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vindrel::test {

struct JsonValue {
  enum class Kind { Null, Boolean, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string numberText;  // the number as written
  std::u16string string;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in written order

  bool Has(std::string_view key) const;
  // The member `key`; a Null value when there is none.
  const JsonValue& operator[](std::string_view key) const;
  // The member names in written order.
  std::vector<std::string> Keys() const;
  // The string value as bytes: lone U+DC80..U+DCFF become the bytes they stand for.
  std::string Utf8() const;
};

// The whole of `text` as one JSON value, or nothing when it is not valid JSON.
std::optional<JsonValue> ParseJson(std::string_view text);

// Each line of `out` as a JSON value. A line that is not valid JSON, or a last line without its
// newline, fails the running test.
std::vector<JsonValue> JsonLines(const std::string& out);

}  // namespace vindrel::test
