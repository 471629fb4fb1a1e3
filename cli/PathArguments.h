// Masks, locations, path lines and folder masks checked and written as the system's paths
// need them, so that a typing habit of another system never becomes a silent empty search.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vindrel::cli {

// Throws UsageError for a file-name mask (of -n, ';'-separated, or -e) that holds a path: no
// name holds one, so it would match nothing. The message points to -p. Where the shell quotes
// with '"' (cmd), a value wrapped in single quotes is refused too: cmd passes them on.
void CheckMasks(const char* option, const std::vector<std::string>& masks);

// Whether a value keeps single quotes that the shell passed on: cmd quotes with '"' only.
bool KeepsSingleQuotes(std::string_view value);
// Throws UsageError for a value wrapped in single quotes where the shell passes them on: a path
// or mask would then look for names in quotes. The message shows it in double quotes.
void CheckSingleQuotes(const char* option, const std::vector<std::string>& values);

// Throws UsageError, where no name holds '*' or '?' (Windows), for a location holding one: a
// location is a folder, and `sub\*.log` is the path line -p "sub\*.log".
void CheckLocationWildcards(const std::vector<std::string>& locations);

// Throws UsageError for a location, path line or mask holding a character that no name on
// this system holds. On Windows that is mostly a '"' the system's argument rules left in: a
// '\' just before a closing quote escapes it, and the rest of the command line joins the value.
// The message says how to write what was meant.
void CheckPathTexts(const char* what, const std::vector<std::string>& texts);

// Path masks (-X, -f) as the full paths they are matched with are written: "/" is "\" on
// Windows, so '*/build/*' means what it says there too.
std::vector<std::u16string> PathMasks(const std::vector<std::string>& masks);

}  // namespace vindrel::cli
