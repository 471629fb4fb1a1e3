// The arguments from the UTF-16 command line, so that no character is lost to the ANSI code
// page; UTF-8 from here on, lone surrogates included.
#include "platform/CommandLine.h"

#include "platform/Unicode.h"
#include "platform/win32/Wide.h"

#include <shellapi.h>

namespace vindrel::platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) arguments.push_back(Utf16ToUtf8(win32::Units(wide[i])));
  ::LocalFree(wide);
  return arguments;
}

char ArgumentQuote() {
  return '"';
}

}  // namespace vindrel::platform
