// Standard output and error through WriteFile; on a console, as UTF-16 through WriteConsoleW
// so that every character shows whatever the console's code page.
#include "platform/StandardStreams.h"

#include <algorithm>
#include <cerrno>

#include "platform/Unicode.h"
#include "platform/win32/Wide.h"

namespace vindrel::platform {

namespace {

HANDLE Handle(StandardStream stream) {
  return ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

// The caller reports errno-style numbers, as on POSIX.
int ErrorNumber(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:  // what Wine reports for a pipe whose reader has gone
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    default:
      return EIO;
  }
}

}  // namespace

// Handles are not numbered like descriptors: one that is missing cannot be taken by a file
// opened later, and a write to it fails. Only the answer is needed.
bool ClaimStandardStreams() {
  const HANDLE handle = Handle(StandardStream::Output);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool IsTerminal(StandardStream stream) {
  return IsConsole(Handle(stream));
}

int WriteAll(StandardStream stream, std::string_view bytes) {
  const HANDLE handle = Handle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return EBADF;
  if (IsConsole(handle)) {
    // A console takes whole records (the output writes every record at once to one), so no
    // character is split between two calls.
    const std::u16string units = Utf8ToUtf16(bytes);
    std::u16string_view rest = units;
    while (!rest.empty()) {
      DWORD written = 0;
      if (!::WriteConsoleW(handle, win32::Wide(rest), static_cast<DWORD>(rest.size()), &written,
                           nullptr) ||
          written == 0)
        return ErrorNumber(::GetLastError());
      rest.remove_prefix(written);
    }
    return 0;
  }
  while (!bytes.empty()) {
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), ask, &written, nullptr))
      return ErrorNumber(::GetLastError());
    bytes.remove_prefix(written);
  }
  return 0;
}

}  // namespace vindrel::platform
