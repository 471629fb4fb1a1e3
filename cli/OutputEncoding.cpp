// Output in UTF-16 or a code page, converted block by block from UTF-8.
#include "cli/OutputEncoding.h"

#include <fmt/format.h>

#include "platform/CharServices.h"
#include "platform/Unicode.h"

namespace vindrel::cli {

std::optional<OutputEncoding> ParseOutputEncoding(std::string_view text) {
  std::string name;
  // Dashes go wherever they stand and only ASCII letters are lowered, whatever the locale, so
  // "UTF-16" is compared as "utf16". An empty text matches nothing.
  for (char c : text)
    if (c != '-') name.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
  if (name == "utf8") return OutputEncoding::Utf8;
  if (name == "utf16") return OutputEncoding::Utf16;
  if (name == "ansi") return OutputEncoding::Ansi;
  if (name == "oem") return OutputEncoding::Oem;
  return std::nullopt;
}

// Leaves page_ null for UTF-8, for UTF-16, and for a locale or console page that turns out to be
// UTF-8; the other methods read that null as "no code page to convert to".
OutputCharset::OutputCharset(OutputEncoding encoding) : encoding_(encoding) {
  if (encoding != OutputEncoding::Ansi && encoding != OutputEncoding::Oem) return;
  const platform::CharsetChoice choice =
      encoding == OutputEncoding::Ansi ? platform::LocaleCharset() : platform::ConsoleCharset();
  if (platform::CodePageMeansUtf8(choice.name)) return;
  auto page = std::make_shared<const platform::CodePage>(choice.name);
  if (!page->IsUtf8()) page_ = std::move(page);
}

OutputCharset::~OutputCharset() = default;

OutputEncoder OutputCharset::Encoder() const {
  if (encoding_ == OutputEncoding::Utf16)
    return [](std::string_view utf8, std::string& bytes) {
      bytes.clear();
      // Goes unit by unit, low byte first: U+20AC goes out as AC 20, and a surrogate pair as its
      // two units in order.
      for (const char16_t unit : platform::Utf8ToUtf16(utf8)) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
      }
    };
  if (!page_) return {};
  // The copied pointer keeps the page open, so the encoder may outlive this object.
  return [page = page_](std::string_view utf8, std::string& bytes) {
    bytes = page->Encode(platform::Utf8ToUtf16(utf8));
  };
}

// UTF-16 has no page either, so json stays UTF-8 there too.
OutputEncoder OutputCharset::JsonEncoder() const {
  if (!page_) return {};
  // json's text is valid UTF-8 (its writer escapes what is not) and only its strings hold
  // characters beyond ASCII; the escapes mean the same characters in any code page.
  return [](std::string_view utf8, std::string& bytes) {
    bytes.clear();
    const std::u16string units = platform::Utf8ToUtf16(utf8);
    for (const char16_t unit : units) {
      if (unit < 0x80)
        bytes.push_back(static_cast<char>(unit));
      else
        fmt::format_to(std::back_inserter(bytes), "\\u{:04x}", static_cast<unsigned>(unit));
    }
  };
}

OutputEncoder OutputCharset::MessageEncoder() const {
  if (!page_) return Encoder();
  return [charset = *this](std::string_view utf8, std::string& bytes) {
    bytes.clear();
    const std::u16string units = platform::Utf8ToUtf16(utf8);
    std::size_t held = 0;  // the start of the run of characters the page holds
    for (std::size_t i = 0; i < units.size();) {
      // One step takes a whole character, so that Holds never sees half of a surrogate pair.
      const std::size_t start = i;
      if (units[i] < 0x80 || platform::IsStrayByteUnitAt(units, i))
        ++i;
      else
        platform::NextCodePoint(units, i);
      const std::u16string_view one(units.data() + start, i - start);
      if (charset.Holds(one)) continue;
      bytes += charset.page_->Encode(std::u16string_view(units).substr(held, start - held));
      for (const char16_t unit : one)
        fmt::format_to(std::back_inserter(bytes), "\\u{:04x}", static_cast<unsigned>(unit));
      held = i;
    }
    bytes += charset.page_->Encode(std::u16string_view(units).substr(held));
  };
}

bool OutputCharset::Holds(std::u16string_view text) const {
  if (!page_) return true;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {
      ++i;
      continue;
    }
    if (platform::IsStrayByteUnitAt(text, i)) {
      if (!page_->SingleByte()) return false;
      ++i;
      continue;
    }
    const std::size_t start = i;
    const char32_t c = platform::NextCodePoint(text, i);
    // A surrogate here has no partner, so it is no character a page could hold.
    if (platform::IsSurrogate(c)) return false;
    if (page_->SingleByte()) {
      if (!page_->FromUnicode(c)) return false;
      continue;
    }
    // Several bytes per character: what comes back from the page is what it holds.
    const std::u16string_view one = text.substr(start, i - start);
    // A substitute such as '?' decodes to itself, not to the character asked about, so the
    // comparison fails.
    if (page_->Decode(page_->Encode(one)) != one) return false;
  }
  return true;
}

std::string OutputCharset::Name() const {
  switch (encoding_) {
    case OutputEncoding::Utf8:
      return "UTF-8";
    case OutputEncoding::Utf16:
      return "UTF-16";
    case OutputEncoding::Ansi:
    case OutputEncoding::Oem:
      break;
  }
  if (!page_) return "UTF-8";
  const std::string& name = page_->Name();
  // A name of digits alone, "437", reads "code page 437"; others stay as they are. The search also
  // finds nothing in an empty name, hence the first test.
  const bool number = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
  return number ? "code page " + name : name;
}

OutputEncoder MakeOutputEncoder(OutputEncoding encoding) {
  return OutputCharset(encoding).Encoder();
}

}  // namespace vindrel::cli
