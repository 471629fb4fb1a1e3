// Messages for the user on standard error, through the same console-aware writer as the
// results, so that a console shows every character whatever its code page.
#pragma once

#include <string_view>

namespace vindrel::cli {

// Writes "vindrel-find: MESSAGE" and a line end to standard error.
void ErrorLine(std::string_view message);

}  // namespace vindrel::cli
