// The process's standard output and error as raw byte sinks, for the command line.
#pragma once

#include <string_view>

namespace vindrel::platform {

enum class StandardStream { Output, Error };

// Run first, before anything opens a file: a standard descriptor that the parent left closed
// gets the null device, so that no file, pipe or descriptor opened later takes its number and
// receives what was meant for the stream. False when standard output was closed: whatever is
// written to it then goes nowhere.
bool ClaimStandardStreams();

// True when the stream is a terminal (a person reads it as it comes).
bool IsTerminal(StandardStream stream);

// Writes every byte, retrying after interruptions and short writes. Returns 0, or the
// system's error number of the write that failed.
int WriteAll(StandardStream stream, std::string_view bytes);

}  // namespace vindrel::platform
