// Reading locations and path lines as the user typed them, byte for byte.
#include "cli/Locations.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "cli/ShellText.h"
#include "cli/UsageError.h"
#include "engine/FileCriteria.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

namespace vindrel::cli {

namespace {

struct Levels {
  std::optional<std::uint16_t> first, last;
};

// Spaces and other controls at either end, as the engine trims the levels and the folder
// after a prefix.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
  return text;
}

// The text without the spaces and other controls it begins with.
std::string_view TrimmedFront(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
  return text;
}

// Whether the text before a '>' can only have been meant as levels: digits, signs and spaces.
bool LooksLikeLevels(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || static_cast<unsigned char>(c) <= 0x20;
  });
}

// "N", "A-B", "A-" or "-B" before a '>', with spaces around the numbers allowed.
Levels ParseLevels(const std::string& what, std::string_view text) {
  Levels levels;
  text = Trimmed(text);
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) {
    levels.last = ParseLevel(what, text);
    return levels;
  }
  const std::string_view first = Trimmed(text.substr(0, dash));
  const std::string_view last = Trimmed(text.substr(dash + 1));
  if (first.empty() && last.empty())
    throw UsageError(Message("{}: '-' stands between two levels, as in '2-3>DIR'", what));
  if (!first.empty()) levels.first = ParseLevel(what, first);
  if (!last.empty()) levels.last = ParseLevel(what, last);
  return levels;
}

// The full path of a folder as typed, with its delimiter; nothing typed is the current folder.
// `what` names the argument where the folder has no full path.
std::u16string FullFolder(const std::string& what, std::u16string_view folder) {
  try {
    return ExpandFolderToUncPath(folder.empty() ? u"." : folder);
  } catch (const EPathError& e) {
    throw UsageError(fmt::format("{}: {}", what, e.what()));
  }
}

bool HoldsDelimiter(std::u16string_view text) {
  return text.find_first_of(platform::PathPieceDelimiters) != std::u16string_view::npos;
}

}  // namespace

std::uint16_t ParseLevel(std::string_view what, std::string_view text) {
  long long value = -1;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // Digits alone: "+3" is refused as " 3" is, so that a level reads one way everywhere.
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (begin == end || error != std::errc() || stop != end || value < 0 || value > 65535)
    throw UsageError(Message("{}: level '{}' is not a whole number from 0 to 65535", what, text));
  return static_cast<std::uint16_t>(value);
}

std::string_view LocationReader::Prefix(const std::string& what, std::string_view& rest) {
  const auto more = rest.find('>');
  const auto fewer = rest.find('<');
  if (more == std::string_view::npos && fewer == std::string_view::npos) return {};
  if (more == std::string_view::npos) {
    if (!Trimmed(rest.substr(0, fewer)).empty())
      throw UsageError(Message("{}: '<' (this folder only) must come first, as in '<DIR'", what));
    rest.remove_prefix(fewer + 1);
    rest = TrimmedFront(rest);
    return "<";
  }
  const std::string_view prefix = rest.substr(0, more + 1);
  const std::string_view levelText = rest.substr(0, more);
  if (!Trimmed(levelText).empty()) {
    // A folder whose name holds '>' is read as levels before it; a '>' first names it.
    if (!LooksLikeLevels(levelText))
      throw UsageError(Message(
          "{}: '{}' before '>' is no level; a folder whose name holds '>' is named with a '>' "
          "first: '>{}' (or '1>{}' without its subfolders)",
          what, levelText, rest, rest));
    const Levels levels = ParseLevels(what, levelText);
    if (levels.first && levels.last && *levels.last != 0 && *levels.first > *levels.last)
      warnings_.push_back(
          fmt::format("{}: level {} is deeper than level {}, so nothing there is reported", what,
                      *levels.first, *levels.last));
  }
  rest.remove_prefix(more + 1);
  // A space after the prefix separates it from the folder, as the engine reads it.
  rest = TrimmedFront(rest);
  return prefix;
}

void LocationReader::AddLocation(std::string_view typed) {
  if (typed.empty())
    throw UsageError(ForShell("an empty location names no folder (the current folder is '.')"));
  if (typed.find_first_not_of(';') == std::string_view::npos)
    throw UsageError(Message(
        "location '{}' names no folder, only separators (the current folder is '.')", typed));
  std::string_view rest = typed;
  while (true) {
    const auto semicolon = rest.find(';');
    const std::string_view piece = rest.substr(0, semicolon);
    // "a;;b" and a trailing ';' add nothing, as in the window.
    if (!piece.empty()) {
      std::string_view folder = piece;
      const std::string what = Message("location '{}'", typed);
      const std::string_view prefix = Prefix(what, folder);
      const std::u16string text = platform::Utf8ToUtf16(folder);
      NamedLocation named{FullFolder(what, text), std::string(piece), false};
      named.bare = !text.empty() && !HoldsDelimiter(text);
      locations_.push_back(platform::Utf8ToUtf16(prefix) + named.folder);
      named_.push_back(std::move(named));
    }
    if (semicolon == std::string_view::npos) break;
    rest.remove_prefix(semicolon + 1);
  }
}

void LocationReader::AddPathLine(std::string_view typed) {
  if (typed.empty())
    throw UsageError(
        ForShell("--path: an empty path line names no folder and no mask (all of the "
                 "current folder is './')"));
  std::string_view rest = typed;
  const std::string what = Message("--path '{}'", typed);
  const std::string_view prefix = Prefix(what, rest);
  const std::u16string text = platform::Utf8ToUtf16(rest);
  const std::u16string folder = FullFolder(what, platform::ExtractFilePath(text));
  const std::u16string mask(platform::ExtractFileName(text));
  // Kept as typed, as a name may hold ';'; but -n's habit of ';' between masks is likelier.
  if (mask.find(u';') != std::u16string::npos)
    warnings_.push_back(Message(
        "--path '{}': a path line holds one mask, and ';' is part of it, so it matches names "
        "holding ';'; for several masks give --path once for each",
        typed));
  pathLines_.push_back(platform::Utf8ToUtf16(prefix) + folder + mask);
  named_.push_back({folder, std::string(typed), false});
}

std::u16string LocationReader::Location() const {
  std::u16string joined;
  for (const auto& location : locations_) {
    if (!joined.empty()) joined.push_back(u';');
    joined += location;
  }
  return joined;
}

}  // namespace vindrel::cli
