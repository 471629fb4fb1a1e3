// Path texts: the delimiter, full paths and the pieces of a path.
#pragma once

#include <string>
#include <string_view>

#include "platform/FindData.h"

namespace vindrel::platform {

#ifdef _WIN32
inline constexpr char16_t PathDelim = u'\\';
// Windows takes "/" for "\" in every path, so the pieces do too; ":" ends a drive.
inline constexpr std::u16string_view PathSeparators = u"\\/";
inline constexpr std::u16string_view PathPieceDelimiters = u"\\/:";
// Characters that no file name holds, delimiters aside ('*' and '?' are a mask's own).
inline constexpr std::u16string_view CharactersNoNameHolds = u"\"|";
#else
inline constexpr char16_t PathDelim = u'/';
inline constexpr std::u16string_view PathSeparators = u"/";
inline constexpr std::u16string_view PathPieceDelimiters = u"/";
inline constexpr std::u16string_view CharactersNoNameHolds = u"";
#endif

// The text with every other path separator written as PathDelim ("a/b" is "a\\b" on
// Windows); unchanged where PathDelim is the only one.
std::u16string WithPathDelim(std::u16string_view path);

// Whether a file-name mask holds a path (a delimiter, or on Windows a drive's ":"): no name
// holds one, so such a mask matches nothing. The entries of a folder are named by a path line.
inline bool MaskHoldsPath(std::u16string_view mask) {
  return mask.find_first_of(PathPieceDelimiters) != std::u16string_view::npos;
}

// The folder a path needs to be made absolute and that the system could not give: the current
// folder (removed, or a folder above it unreadable), or the home folder (no HOME and no
// password entry). `error` is the system's error number, 0 where there is none.
struct MissingBase {
  enum class Folder { None, Current, Home };
  Folder folder = Folder::None;
  int error = 0;
  explicit operator bool() const { return folder != Folder::None; }
};

// Absolute form of `path` against the current directory, with ".", ".." and repeated
// delimiters removed by their text (symbolic links are not resolved). A leading "~" or "~/"
// stands for the user's home folder. A trailing delimiter is kept. Empty in, empty out. A
// relative path whose base cannot be had comes back empty, never against another folder,
// with the reason in `missing` when given.
std::u16string ExpandFileName(std::u16string_view path, MissingBase* missing = nullptr);

// Text up to and including the last of PathPieceDelimiters; empty when there is none.
std::u16string ExtractFilePath(std::u16string_view path);
// Text after the last of PathPieceDelimiters; the whole text when there is none.
std::u16string ExtractFileName(std::u16string_view path);
// Text from the last "." of the name part on; empty when the name holds no ".".
std::u16string ExtractFileExt(std::u16string_view path);
// The text with PathDelim appended unless it already ends with one of PathSeparators.
std::u16string IncludeTrailingPathDelimiter(std::u16string_view path);

// The network (UNC) form of a full path that lies on a mapped network drive; any other path
// comes back as it is. POSIX has no drive letters, so there every path comes back.
std::u16string UniversalPath(std::u16string_view path);

// The identity of an existing folder, where the file system tells folders apart by more
// than their path text: on Windows the volume serial and file index, so that a "\\?\" form,
// an 8.3 short name or another path of one folder is the same folder. Unknown when the
// folder cannot be opened, and always on POSIX, where a folder is named by its bytes alone.
FileId FolderIdentity(std::u16string_view folder);

// The current directory and the user's home folder, as UTF-16 (lossless). Empty when the
// system cannot give one, with the system's error number in `error` (0 where it has none):
// a current folder that was removed has no path, and no other folder stands in for it.
std::u16string CurrentDirectory(int* error = nullptr);
std::u16string HomeDirectory();

}  // namespace vindrel::platform
