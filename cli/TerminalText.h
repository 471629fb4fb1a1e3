// Names written to a terminal: the characters a terminal would act on rather than show are
// written as visible escapes, so that a file name cannot move the cursor, retitle the window
// or turn the text around. Pipes, -0 and json keep the exact bytes and never come here.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::cli {

// Whether `text` holds a unit that AppendTerminalText writes as an escape: a C0 or C1
// control or DEL, a bidirectional control, a byte that is no text (a lone U+DCxx of a name
// that is not valid UTF-8), or, where "\" is no path delimiter, a backslash.
bool NeedsTerminalEscapes(std::u16string_view text);

// Appends `text` as UTF-8 with those units escaped: \a \b \t \n \v \f \r \e for their
// controls, \\ for a backslash, \xHH for any other C0 control, DEL and a byte that is no
// text, and \uHHHH for a C1 or bidirectional control. Everything else goes out as it is.
void AppendTerminalText(std::u16string_view text, std::string& out);

}  // namespace vindrel::cli
