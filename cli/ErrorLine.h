// Messages for the user on standard error, through the same console-aware writer as the
// results, so that a console shows every character whatever its code page.
#pragma once

#include <string_view>

#include "cli/OutputEncoding.h"

namespace vindrel::cli {

// Writes "vindrel-find: MESSAGE" and a line end to standard error: through `encoder` (the
// encoding of --encoding, none for UTF-8) unless standard error is a console.
void ErrorLine(std::string_view message, const OutputEncoder& encoder = {});

}  // namespace vindrel::cli
