// The encoding of results written to a pipe or a file (--encoding), for scripts that read
// them in another code page than UTF-8. A console always shows every character as it is.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vindrel::cli {

enum class OutputEncoding { Utf8, Utf16, Ansi, Oem };

// "utf8", "utf16", "ansi" or "oem", in any letter case ("utf-8" and "utf-16" too).
std::optional<OutputEncoding> ParseOutputEncoding(std::string_view text);

// Turns UTF-8 output (with the byte escapes of names that are not valid text) into `encoding`:
// UTF-16 little-endian without a mark, the ANSI code page (the 8-bit code page of the
// locale), or the console's. A character the page lacks becomes '?'. Empty for UTF-8, which
// needs no conversion. Throws std::runtime_error when the system lacks the code page.
using OutputEncoder = std::function<void(std::string_view utf8, std::string& bytes)>;
OutputEncoder MakeOutputEncoder(OutputEncoding encoding);

}  // namespace vindrel::cli
