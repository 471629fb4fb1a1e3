// A temporary folder tree on Windows, made by the test and removed at its end, with the
// attributes and times a test chooses (SetFileAttributesW, SetFileTime).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vindrel::test {

class Win32Tree {
 public:
  Win32Tree();
  ~Win32Tree();
  Win32Tree(const Win32Tree&) = delete;
  Win32Tree& operator=(const Win32Tree&) = delete;

  // The root, a full path ending with "\".
  const std::u16string& Root() const { return root_; }
  std::u16string Path(std::u16string_view relative) const {
    return root_ + std::u16string(relative);
  }

  // Relative paths with "\"; parents are made as needed. Paths of any length.
  void Folder(std::u16string_view relative);
  void File(std::u16string_view relative, std::string_view content = {});
  // Sets the attribute word as the file system stores it; false when it keeps other bits
  // than the ones set, the archive bit aside (Wine keeps hidden and system bits only where
  // the host file system has extended attributes, and shows every file as archive).
  bool SetAttributes(std::u16string_view relative, std::uint32_t attributes);
  // Sets the last-write time, in 100 ns units since 1601-01-01 UTC.
  void SetModified(std::u16string_view relative, std::uint64_t fileTime);

 private:
  std::u16string root_;
};

// A relative path of `levels` nested folders with long names, ending with "\": together
// they pass MAX_PATH soon.
std::u16string DeepFolders(int levels);

// UTF-16 to UTF-8 for messages.
std::string Narrow(std::u16string_view text);

}  // namespace vindrel::test
