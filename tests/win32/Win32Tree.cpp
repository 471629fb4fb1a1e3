// Temporary fixture trees for the Windows tests, through the W functions and long paths.
#include "tests/win32/Win32Tree.h"

#include "platform/Unicode.h"

#include <windows.h>

#include <stdexcept>

namespace vindrel::test {

namespace {

// Both character types are 16 bits wide on Windows, so the pointer is only viewed as another type
// and nothing is copied. It lives no longer than `text`: in W(Long(path)) the temporary lasts
// until the API call ends, so never store the result.
const wchar_t* W(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The prefix lifts the MAX_PATH limit, but it also turns off path parsing: the path must be full,
// use "\" alone and hold no "." or ".." parts.
std::u16string Long(const std::u16string& path) {
  return u"\\\\?\\" + path;
}

// Never returns, so callers carry on after it without a check of their own.
[[noreturn]] void Fail(const char* what, const std::u16string& path) {
  throw std::runtime_error(std::string(what) + " failed (" + std::to_string(::GetLastError()) +
                           "): " + Narrow(path));
}

// Depth first, because RemoveDirectoryW takes only an empty folder. Attributes are reset before
// each removal, as a read-only entry would refuse to go. Failures are ignored: the destructor
// calls this and must not throw.
void RemoveTree(const std::u16string& folder) {  // folder ends with "\"
  WIN32_FIND_DATAW found;
  const std::u16string pattern = Long(folder) + u"*";
  // This handle keeps the folder open, so it is closed before the folder itself is removed below.
  HANDLE find = ::FindFirstFileW(W(pattern), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::u16string name(reinterpret_cast<const char16_t*>(found.cFileName));
      // Following ".." would climb out of the tree and delete its surroundings.
      if (name == u"." || name == u"..") continue;
      const std::u16string path = folder + name;
      ::SetFileAttributesW(W(Long(path)), FILE_ATTRIBUTE_NORMAL);
      // Tests the attributes as listed, from before the reset above.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path + u"\\");
      else
        ::DeleteFileW(W(Long(path)));
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
  }
  ::SetFileAttributesW(W(Long(folder)), FILE_ATTRIBUTE_NORMAL);
  ::RemoveDirectoryW(W(Long(folder)));
}

}  // namespace

std::string Narrow(std::u16string_view text) {
  return platform::Utf16ToUtf8(text);
}

Win32Tree::Win32Tree() {
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
  // A result above MAX_PATH is the size needed, not a length written.
  if (n == 0 || n > MAX_PATH) throw std::runtime_error("GetTempPathW failed");
  const std::u16string base(reinterpret_cast<const char16_t*>(temp), n);
  for (unsigned attempt = 0;; ++attempt) {
    const std::string suffix = std::to_string(::GetCurrentProcessId()) + "-" +
                               std::to_string(::GetTickCount64()) + "-" + std::to_string(attempt);
    const std::u16string candidate = base + u"vindrel-test-" + platform::Utf8ToUtf16(suffix);
    if (::CreateDirectoryW(W(candidate), nullptr)) {
      // Set only once the folder exists. The ending "\" lets Path and RemoveTree append names
      // directly.
      root_ = candidate + u"\\";
      return;
    }
    // Only a name already taken is worth another try. Attempts 0 to 100 may go on to the next
    // number; attempt 101 gives up.
    if (::GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100)
      Fail("CreateDirectoryW", candidate);
  }
}

Win32Tree::~Win32Tree() {
  RemoveTree(root_);
}

// Makes one level per round. For "a\b" the first round creates "a" (start 0, stop 1) and the
// second "a\b" (start 2, stop 3); start is then 4 and the loop ends. A level that is already there
// is accepted, and an empty path creates nothing.
void Win32Tree::Folder(std::u16string_view relative) {
  std::u16string path = root_;
  for (std::size_t start = 0; start < relative.size();) {
    std::size_t stop = relative.find(u'\\', start);
    if (stop == std::u16string_view::npos) stop = relative.size();
    path.append(relative.substr(start, stop - start));
    if (!::CreateDirectoryW(W(Long(path)), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
      Fail("CreateDirectoryW", path);
    path.push_back(u'\\');
    start = stop + 1;
  }
}

void Win32Tree::File(std::u16string_view relative, std::string_view content) {
  const auto slash = relative.rfind(u'\\');
  if (slash != std::u16string_view::npos) Folder(relative.substr(0, slash));
  const std::u16string path = Path(relative);
  // CREATE_ALWAYS empties a file that is already there, so a second call replaces the content.
  HANDLE file = ::CreateFileW(W(Long(path)), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail("CreateFileW", path);
  DWORD written = 0;
  // Empty content needs no write, and a partial write counts as failure. The result is kept so the
  // handle is closed before Fail throws.
  const bool ok = content.empty() ||
                  (::WriteFile(file, content.data(), DWORD(content.size()), &written, nullptr) &&
                   written == content.size());
  ::CloseHandle(file);
  if (!ok) Fail("WriteFile", path);
}

bool Win32Tree::SetAttributes(std::u16string_view relative, std::uint32_t attributes) {
  const std::u16string path = Long(Path(relative));
  if (!::SetFileAttributesW(W(path), attributes)) Fail("SetFileAttributesW", path);
  // A folder keeps its directory bit. Wine shows the archive bit on every file whatever was
  // set, so the archive bit is not compared.
  constexpr DWORD kIgnored = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE;
  // With hidden (0x2) set and hidden plus archive (0x22) read back, 0x2 is compared with 0x2 and
  // the answer is true. If the hidden bit was dropped, it is false.
  const DWORD kept = ::GetFileAttributesW(W(path)) & ~kIgnored;
  return kept == (attributes & ~kIgnored & ~DWORD(FILE_ATTRIBUTE_NORMAL));
}

void Win32Tree::SetModified(std::u16string_view relative, std::uint64_t fileTime) {
  const std::u16string path = Long(Path(relative));
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, so this works for folders
  // as well as files.
  HANDLE file = ::CreateFileW(W(path), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail("CreateFileW", path);
  const FILETIME time{DWORD(fileTime), DWORD(fileTime >> 32)};
  // The two nulls leave the creation and last-access times as they are.
  const bool ok = ::SetFileTime(file, nullptr, nullptr, &time);
  ::CloseHandle(file);
  if (!ok) Fail("SetFileTime", path);
}

// A level takes 28 characters, or 29 from number 10 on, so ten levels make 280 and already exceed
// MAX_PATH (260). Zero levels give an empty path.
std::u16string DeepFolders(int levels) {
  std::u16string path;
  for (int i = 0; i < levels; ++i)
    path += u"a-rather-long-folder-name-" + platform::Utf8ToUtf16(std::to_string(i)) + u"\\";
  return path;
}

}  // namespace vindrel::test
