// The process's standard output and error as raw byte sinks, for the command line.
#pragma once

#include <string_view>

namespace vindrel::platform {

enum class StandardStream { Output, Error };

// True when the stream is a terminal (a person reads it as it comes).
bool IsTerminal(StandardStream stream);

// Writes every byte, retrying after interruptions and short writes. Returns 0, or the
// system's error number of the write that failed.
int WriteAll(StandardStream stream, std::string_view bytes);

}  // namespace vindrel::platform
