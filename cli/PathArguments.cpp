// The checks and the delimiter rewriting of path-like arguments.
#include "cli/PathArguments.h"

#include <algorithm>

#include <fmt/format.h>

#include "cli/Options.h"
#include "cli/ShellText.h"
#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

namespace vindrel::cli {

namespace {

// The masks of one -n value, cut at ';' as the search cuts them.
std::vector<std::string> Pieces(const std::string& value) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t stop = value.find(';', start);
    pieces.push_back(value.substr(start, stop == std::string::npos ? stop : stop - start));
    if (stop == std::string::npos) return pieces;
    start = stop + 1;
  }
}

}  // namespace

bool KeepsSingleQuotes(std::string_view value) {
  return platform::ArgumentQuote() != '\'' && value.size() >= 2 && value.front() == '\'' &&
         value.back() == '\'';
}

void CheckSingleQuotes(const char* option, const std::vector<std::string>& values) {
  const char q = platform::ArgumentQuote();
  for (const auto& value : values)
    if (KeepsSingleQuotes(value))
      throw UsageError(fmt::format(
          "{}: {} keeps its single quotes here (cmd passes them on as part of the word), so it "
          "would look for names in quotes; quote with double quotes: {} {}{}{}",
          option, value, option, q, value.substr(1, value.size() - 2), q));
}

void CheckLocationWildcards(const std::vector<std::string>& locations) {
  // Only where no name holds them: '*' and '?' are a mask's own on Windows, whose paths use '\'.
  if (platform::PathDelim != u'\\') return;
  const char q = platform::ArgumentQuote();
  for (const auto& location : locations) {
    if (location == "/?")
      throw UsageError("/? asks other programs for their help; this one's is --help (or -h)");
    // The long form's "\\?\" is no wildcard.
    std::string text = location;
    for (const std::string_view prefix : {"\\\\?\\", "//?/"})
      for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, 4);
    if (text.find_first_of("*?") != std::string::npos)
      throw UsageError(fmt::format(
          "location {}{}{} holds a wildcard, and a location is a folder; to search the entries "
          "of a folder that match a mask give a path line: -p {}{}{}",
          q, location, q, q, location, q));
  }
}

void CheckMasks(const char* option, const std::vector<std::string>& masks) {
  const char q = platform::ArgumentQuote();
  CheckSingleQuotes(option, masks);
  for (const auto& value : masks) {
    // Blank pieces are dropped, as the window drops them: a value of nothing else would
    // leave no mask, which is every name.
    bool named = false;
    for (const auto& mask : Pieces(value))
      named = named || std::any_of(mask.begin(), mask.end(),
                                   [](char c) { return static_cast<unsigned char>(c) > 0x20; });
    if (!named)
      throw UsageError(Message(
          "{}: '{}' names no mask, and no mask would be every name ('*' is that)", option, value));
    for (const auto& mask : Pieces(value))
      if (platform::MaskHoldsPath(platform::Utf8ToUtf16(mask)))
        throw UsageError(Message(
            "{}: mask '{}' holds a path, and a mask is matched with names alone, so it would "
            "match nothing; to search a folder's entries give a path line: -p {}{}{}",
            option, mask, q, mask, q));
  }
}

void CheckPathTexts(const char* what, const std::vector<std::string>& texts) {
  for (const auto& text : texts) {
    const std::u16string units = platform::Utf8ToUtf16(text);
    const auto bad = units.find_first_of(platform::CharactersNoNameHolds);
    if (bad == std::u16string::npos) continue;
    if (units[bad] == u'"') {
      // What was typed up to the quote, with the '\' the quote took: the advice keeps that
      // meaning ("Z:\" is the drive's root, where "Z:" would be its current folder).
      const std::string meant = platform::Utf16ToUtf8(units.substr(0, bad)) + "\\";
      const char q = platform::ArgumentQuote();
      std::string advice = fmt::format("{}{}\\{}", q, meant, q);
      if (meant.find_first_of(" \t") == std::string::npos)
        advice += fmt::format(" (or {} without quotes)", meant);
      throw UsageError(
          Message("{} '{}' holds a double quote, which no name holds: a \\ just before a closing "
                  "quote escapes it, so the words after it joined the value; double that \\: {}",
                  what, text, advice));
    }
    throw UsageError(Message("{} '{}' holds '{}', which no name holds", what, text,
                             platform::Utf16ToUtf8(units.substr(bad, 1))));
  }
}

std::vector<std::u16string> PathMasks(const std::vector<std::string>& masks) {
  std::vector<std::u16string> out;
  out.reserve(masks.size());
  for (const auto& mask : masks)
    out.push_back(platform::WithPathDelim(platform::Utf8ToUtf16(mask)));
  return out;
}

}  // namespace vindrel::cli
