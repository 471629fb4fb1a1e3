// vindrel-find.exe end to end on Windows: backslash paths in its JSON, attributes as stored,
// arguments that the ANSI code page cannot hold, and its exit status.
#include <gtest/gtest.h>

#include "platform/Unicode.h"
#include "tests/cli/JsonLite.h"
#include "tests/win32/Win32Tree.h"

#include <windows.h>

namespace vindrel::test {
namespace {

struct FindRun {
  DWORD status = 0;
  std::string out, err;
};

const wchar_t* W(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// vindrel-find.exe beside this build's tests (cli\ two folders up from tests\win32\).
std::u16string FindProgram() {
  wchar_t self[MAX_PATH];
  const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::u16string path(reinterpret_cast<const char16_t*>(self), n);
  path.resize(path.rfind(u'\\') + 1);
  return path + u"..\\..\\cli\\vindrel-find.exe";
}

std::u16string Quoted(const std::u16string& argument) {
  std::u16string quoted = u"\"";
  std::size_t backslashes = 0;
  for (char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, u'\\');
  return quoted + u"\"";
}

std::string ReadAll(const std::u16string& path) {
  std::string text;
  HANDLE file =
      ::CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    text.append(buffer, got);
  ::CloseHandle(file);
  return text;
}

// Runs vindrel-find with its output and errors in two temporary files.
FindRun RunFind(const std::vector<std::u16string>& args) {
  std::u16string line = Quoted(FindProgram());
  for (const auto& arg : args) line += u" " + Quoted(arg);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  wchar_t temp[MAX_PATH + 1];
  ::GetTempPathW(MAX_PATH + 1, temp);
  // A name of its own for every run: a file of an earlier run may still be held open.
  static int runs = 0;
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
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  ::DeleteFileW(W(out));
  ::DeleteFileW(W(err));
  return run;
}

std::vector<JsonValue> Matches(const std::string& out) {
  std::vector<JsonValue> matches;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t stop = out.find('\n', start);
    const auto value = ParseJson(out.substr(start, stop - start));
    EXPECT_TRUE(value.has_value()) << out.substr(start, stop - start);
    if (value && (*value)["event"].string == u"match") matches.push_back(*value);
    if (stop == std::string::npos) break;
    start = stop + 1;
  }
  return matches;
}

TEST(Win32Find, JsonNamesEachMatchWithItsBackslashFolderAndStoredAttributes) {
  Win32Tree tree;
  tree.File(u"a.txt", "hello");
  tree.File(u"sub\\c.txt", "c");
  tree.File(u"b.log");
  const bool readOnly = tree.SetAttributes(u"a.txt", FILE_ATTRIBUTE_READONLY);
  const FindRun run = RunFind({u"--format", u"json", u"-n", u"*.txt", tree.Root()});
  EXPECT_EQ(run.status, 0u) << run.err;
  const auto matches = Matches(run.out);
  ASSERT_EQ(matches.size(), 2u) << run.out;
  std::vector<std::pair<std::u16string, std::u16string>> found;
  for (const auto& m : matches) found.emplace_back(m["location"].string, m["name"].string);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found[0], std::make_pair(tree.Root(), std::u16string(u"a.txt")));
  EXPECT_EQ(found[1], std::make_pair(tree.Path(u"sub\\"), std::u16string(u"c.txt")));
  for (const auto& m : matches)
    if (m["name"].string == u"a.txt") {
      EXPECT_EQ(m["size"].number, 5);
      if (readOnly) {
        EXPECT_EQ(int(m["attributes"].number) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
      }
    }
}

TEST(Win32Find, ArgumentsOutsideTheAnsiCodePageSurvive) {
  Win32Tree tree;
  // Cyrillic and CJK names: no Western ANSI code page holds them.
  const std::u16string folder = u"\u0416\u4E2D";
  tree.File(folder + u"\\\u00FC\u0431.txt", "x");
  const FindRun run = RunFind({u"--format", u"json", u"-n", u"\u00FC*.txt", tree.Path(folder)});
  EXPECT_EQ(run.status, 0u) << run.err;
  const auto matches = Matches(run.out);
  ASSERT_EQ(matches.size(), 1u) << run.out;
  EXPECT_EQ(matches[0]["location"].string, tree.Path(folder + u"\\"));
  EXPECT_EQ(matches[0]["name"].string, u"\u00FC\u0431.txt");
}

TEST(Win32Find, NothingMatchedExitsWithOne) {
  Win32Tree tree;
  tree.File(u"a.txt");
  const FindRun run = RunFind({u"-n", u"*.none", tree.Root()});
  EXPECT_EQ(run.status, 1u);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("1 folder(s) searched and 0 file(s) found"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vindrel::test
