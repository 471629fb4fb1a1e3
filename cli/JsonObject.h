// One-line JSON objects, written from UTF-16 texts so that every name stays representable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vindrel::cli {

// Appends `text` as a JSON string literal, quotes included. Surrogate pairs become UTF-8;
// a lone surrogate (a byte of a name that was not UTF-8) is written as its \uXXXX escape, so
// the output stays valid JSON while the byte can still be told from any character.
void AppendJsonString(std::string& out, std::u16string_view text);

// Builds one object on one line: {"key":value,...}\n. Keys are plain ASCII and not escaped.
class JsonObject {
 public:
  JsonObject();
  // Starts a new object, keeping the buffer: a writer reuses one object for every line.
  JsonObject& Clear();
  JsonObject& String(std::string_view key, std::u16string_view value);
  // A string known to be printable ASCII without quotes or backslashes, copied as it is.
  JsonObject& AsciiString(std::string_view key, std::string_view value);
  JsonObject& Integer(std::string_view key, std::int64_t value);
  JsonObject& Boolean(std::string_view key, bool value);
  // A number with exactly three decimals, whatever the locale says.
  JsonObject& Fixed3(std::string_view key, double value);
  // An array of strings from any range of UTF-16 strings.
  template <typename Range>
  JsonObject& StringArray(std::string_view key, const Range& values) {
    Key(key);
    text_.push_back('[');
    bool first = true;
    for (const auto& value : values) {
      if (!first) text_.push_back(',');
      first = false;
      AppendJsonString(text_, value);
    }
    text_.push_back(']');
    return *this;
  }
  // The finished line, newline included.
  const std::string& Line();

 private:
  void Key(std::string_view key);
  std::string text_;
  bool empty_ = true;
  bool closed_ = false;
};

}  // namespace vindrel::cli
