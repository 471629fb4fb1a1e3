// Output in UTF-16 or a code page, converted block by block from UTF-8.
#include "cli/OutputEncoding.h"

#include <memory>

#include "platform/CharServices.h"
#include "platform/Unicode.h"

namespace vindrel::cli {

std::optional<OutputEncoding> ParseOutputEncoding(std::string_view text) {
  std::string name;
  for (char c : text)
    if (c != '-') name.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
  if (name == "utf8") return OutputEncoding::Utf8;
  if (name == "utf16") return OutputEncoding::Utf16;
  if (name == "ansi") return OutputEncoding::Ansi;
  if (name == "oem") return OutputEncoding::Oem;
  return std::nullopt;
}

OutputEncoder MakeOutputEncoder(OutputEncoding encoding) {
  switch (encoding) {
    case OutputEncoding::Utf8:
      return {};
    case OutputEncoding::Utf16:
      return [](std::string_view utf8, std::string& bytes) {
        bytes.clear();
        for (const char16_t unit : platform::Utf8ToUtf16(utf8)) {
          bytes.push_back(static_cast<char>(unit & 0xFF));
          bytes.push_back(static_cast<char>(unit >> 8));
        }
      };
    case OutputEncoding::Ansi:
    case OutputEncoding::Oem:
      break;
  }
  const platform::CharsetChoice choice =
      encoding == OutputEncoding::Ansi ? platform::LocaleCharset() : platform::ConsoleCharset();
  if (platform::CodePageMeansUtf8(choice.name)) return {};
  auto page = std::make_shared<const platform::CodePage>(choice.name);
  return [page](std::string_view utf8, std::string& bytes) {
    bytes = page->Encode(platform::Utf8ToUtf16(utf8));
  };
}

}  // namespace vindrel::cli
