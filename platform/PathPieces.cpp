// The pieces of a path text, cut at the delimiters of the system.
#include "platform/Paths.h"

namespace vindrel::platform {

namespace {

std::size_t LastDelimiter(std::u16string_view path) {
  return path.find_last_of(PathPieceDelimiters);
}

// The view points into the caller's text, so the extractors below copy what they return. A path
// ending in a delimiter, such as "a/b/", has an empty name.
std::u16string_view NamePart(std::u16string_view path) {
  const auto cut = LastDelimiter(path);
  return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::u16string WithPathDelim(std::u16string_view path) {
  std::u16string text(path);
  for (char16_t& c : text)
    if (PathSeparators.find(c) != std::u16string_view::npos) c = PathDelim;
  return text;
}

std::u16string ExtractFilePath(std::u16string_view path) {
  const auto cut = LastDelimiter(path);
  if (cut == std::u16string_view::npos) return {};
  // Keeping the delimiter lets this and ExtractFileName join back to the whole: "a/b.c" gives "a/"
  // and "b.c".
  return std::u16string(path.substr(0, cut + 1));
}

std::u16string ExtractFileName(std::u16string_view path) {
  return std::u16string(NamePart(path));
}

std::u16string ExtractFileExt(std::u16string_view path) {
  const std::u16string_view name = NamePart(path);
  // Searching the name alone keeps a folder's dot out: "a.b/c" has no extension, while ".x" is all
  // extension.
  const auto dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos) return {};
  return std::u16string(name.substr(dot));
}

std::u16string IncludeTrailingPathDelimiter(std::u16string_view path) {
  std::u16string result(path);
  // The empty test must come first, as back() needs a character; an empty path becomes PathDelim
  // alone.
  if (result.empty() || PathSeparators.find(result.back()) == std::u16string_view::npos)
    result.push_back(PathDelim);
  return result;
}

}  // namespace vindrel::platform
