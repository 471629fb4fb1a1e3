// Starting vindrel-find.exe with its standard streams in temporary files.
#include "tests/win32/FindProcess.h"

#include <gtest/gtest.h>

#include "platform/Unicode.h"
#include "tests/win32/Win32Tree.h"

#include <windows.h>

namespace vindrel::test {

namespace {

// Runs the command-line search as a child process and returns what it wrote. RunFind quotes its
// arguments and passes them to RunFindLine, which sends both output streams to temporary files,
// waits for the exit, then reads the files through ReadAll and deletes them. RunIntoClosedPipe
// follows the same course but gives the child a pipe without a reader as its output and returns
// only the error text. W lends the string's own buffer to the wide Windows calls, so the string
// must outlive the call.
const wchar_t* W(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}


std::string ReadAll(const std::u16string& path) {
  std::string text;
  // Full sharing lets the open succeed while another handle with write or delete access is still
  // around. A file that cannot be opened reads as empty text.
  HANDLE file =
      ::CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char buffer[4096];
  DWORD got = 0;
  // At the end of a file ReadFile succeeds with zero bytes, so the count has to be tested as well
  // as the result.
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    text.append(buffer, got);
  ::CloseHandle(file);
  return text;
}

}  // namespace

// Follows the Windows argument rules, where backslashes are literal unless a quote comes after
// them. They are therefore counted first and written once the next character is known.
std::u16string Quoted(const std::u16string& argument) {
  std::u16string quoted = u"\"";
  std::size_t backslashes = 0;
  for (char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, each backslash is doubled and one more escapes the quote: a\"b has one
    // backslash, so 1 * 2 + 1 = 3 are written. Before other characters the count stays as it was.
    quoted.append(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, u'\\');
  return quoted + u"\"";
}

std::u16string FindProgram() {
  wchar_t self[MAX_PATH];
  const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::u16string path(reinterpret_cast<const char16_t*>(self), n);
  // Cuts the file name but keeps the backslash, so the relative path can be appended directly; the
  // program is found from the test's own location, whatever the current directory.
  path.resize(path.rfind(u'\\') + 1);
  return path + u"..\\..\\cli\\vindrel-find.exe";
}

// Runs vindrel-find with `arguments` as they would stand on cmd's command line, its output
// and errors in two temporary files.
FindRun RunFindLine(const std::u16string& arguments) {
  // The arguments go in unquoted, so a test can try quoting of its own; only the program path is
  // quoted here.
  const std::u16string line = Quoted(FindProgram()) + u" " + arguments;
  // The child can use the files only if their handles are inheritable and CreateProcessW is also
  // told to inherit.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  wchar_t temp[MAX_PATH + 1];
  ::GetTempPathW(MAX_PATH + 1, temp);
  // A name of its own for every run: a file of an earlier run may still be held open.
  static int runs = 0;
  // The process id keeps test programs running side by side apart, the counter the runs within one
  // of them.
  const std::u16string base =
      std::u16string(reinterpret_cast<const char16_t*>(temp)) + u"vindrel-find-" +
      platform::Utf8ToUtf16(std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++runs));
  const std::u16string out = base + u".out", err = base + u".err";
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE outFile = ::CreateFileW(W(out), GENERIC_WRITE, kShare, &inherit, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_TEMPORARY, nullptr);
  HANDLE errFile = ::CreateFileW(W(err), GENERIC_WRITE, kShare, &inherit, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_TEMPORARY, nullptr);
  FindRun run;
  if (outFile == INVALID_HANDLE_VALUE || errFile == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "cannot make the output files: " << ::GetLastError();
    return run;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = outFile;
  startup.hStdError = errFile;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into its command line, so it gets a copy and the original stays
  // intact for the failure message.
  std::u16string mutableLine = line;
  const BOOL started =
      ::CreateProcessW(nullptr, reinterpret_cast<wchar_t*>(mutableLine.data()), nullptr, nullptr,
                       TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  ::CloseHandle(outFile);
  ::CloseHandle(errFile);
  EXPECT_TRUE(started) << "cannot start " << Narrow(line) << ": " << ::GetLastError();
  if (started) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::GetExitCodeProcess(process.hProcess, &run.status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  // Read after the wait, when the child has finished writing.
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  ::DeleteFileW(W(out));
  ::DeleteFileW(W(err));
  return run;
}

// Runs vindrel-find with its output into a pipe that nobody reads any more; its errors as text.
std::string RunIntoClosedPipe(const std::vector<std::u16string>& args) {
  std::u16string line = Quoted(FindProgram());
  for (const auto& arg : args) line += u" " + Quoted(arg);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  // Both ends are created inheritable, so the read end is closed before the child starts. If the
  // child inherited it, the pipe would still have a reader and writes would not fail.
  if (!::CreatePipe(&read, &write, &inherit, 0)) return "cannot make a pipe";
  ::CloseHandle(read);
  wchar_t temp[MAX_PATH + 1];
  ::GetTempPathW(MAX_PATH + 1, temp);
  const std::u16string err = std::u16string(reinterpret_cast<const char16_t*>(temp)) +
                             u"vindrel-find-pipe-" +
                             platform::Utf8ToUtf16(std::to_string(::GetCurrentProcessId()));
  HANDLE errFile = ::CreateFileW(W(err), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = errFile;
  PROCESS_INFORMATION process{};
  const BOOL started =
      ::CreateProcessW(nullptr, reinterpret_cast<wchar_t*>(line.data()), nullptr, nullptr, TRUE,
                       CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  ::CloseHandle(write);
  ::CloseHandle(errFile);
  if (started) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  // Only the error text is returned; the exit status is not collected here.
  std::string text = ReadAll(err);
  ::DeleteFileW(W(err));
  return text;
}

// Runs vindrel-find with each argument quoted as the system's argument rules want.
FindRun RunFind(const std::vector<std::u16string>& args) {
  std::u16string line;
  // Quoting even an empty argument keeps it on the line as "", where it would otherwise vanish.
  for (const auto& arg : args) line += u" " + Quoted(arg);
  return RunFindLine(line);
}


}  // namespace vindrel::test
