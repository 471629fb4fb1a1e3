// The checks and the delimiter rewriting of path-like arguments.
#include "cli/PathArguments.h"

#include <algorithm>

#include <fmt/format.h>

#include "cli/Options.h"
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

void CheckMasks(const char* option, const std::vector<std::string>& masks) {
  const char q = platform::ArgumentQuote();
  for (const auto& value : masks) {
    // A shell that quotes with '"' passes single quotes on: the mask would want them in names.
    if (q != '\'' && value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
      throw UsageError(fmt::format(
          "{}: {} keeps its single quotes here (cmd passes them on as part of the mask), so it "
          "would look for names in quotes; quote with double quotes: {} {}{}{}",
          option, value, option, q, value.substr(1, value.size() - 2), q));
    // Blank pieces are dropped, as the window drops them: a value of nothing else would
    // leave no mask, which is every name.
    bool named = false;
    for (const auto& mask : Pieces(value))
      named = named || std::any_of(mask.begin(), mask.end(),
                                   [](char c) { return static_cast<unsigned char>(c) > 0x20; });
    if (!named)
      throw UsageError(fmt::format(
          "{}: '{}' names no mask, and no mask would be every name ('*' is that)", option,
          value));
    for (const auto& mask : Pieces(value))
      if (platform::MaskHoldsPath(platform::Utf8ToUtf16(mask)))
        throw UsageError(fmt::format(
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
    if (units[bad] == u'"')
      throw UsageError(fmt::format(
          "{} '{}' holds '\"', which no name holds: a '\\' just before a closing quote "
          "escapes it, so the words after it joined the path; end the path without the '\\' "
          "(\"C:\\dir\") or double it (\"C:\\dir\\\\\")",
          what, text));
    throw UsageError(fmt::format("{} '{}' holds '{}', which no name holds", what, text,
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
