// Writing a file that replaces another only once it is complete.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vindrel::platform::win32 {

// Takes one block of the file's bytes; false when it could not be written.
using TByteSink = std::function<bool(std::string_view Block)>;
// Writes the whole content into the sink; false when it gave up.
using TFileFill = std::function<bool(const TByteSink& Sink)>;

// Fills a new file beside `Path` and moves it over `Path` (replacing a file there) only when
// every byte is written and flushed: a failure halfway leaves the old file as it was and no
// partial file behind. Empty on success, else why not, in the system's words (UTF-8).
std::string SaveFileReplacing(std::u16string_view Path, const TFileFill& Fill);

}  // namespace vindrel::platform::win32
