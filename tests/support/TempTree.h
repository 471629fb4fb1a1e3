// A temporary folder tree built from a short list of entries, removed at the end of a test.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vindrel::test {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The root, ending with "/".
  const std::string& Root() const { return root_; }
  std::string Path(std::string_view relative) const { return root_ + std::string(relative); }

  // Relative paths; parents are made as needed. A path ending with "/" makes a folder.
  void Add(std::string_view relative, std::string_view content = {});
  void Folder(std::string_view relative);
  void File(std::string_view relative, std::string_view content = {});
  void Symlink(std::string_view relative, std::string_view target);
  void Fifo(std::string_view relative);
  void Chmod(std::string_view relative, mode_t mode);
  // Nests `depth` folders named `name` below the folder `relative` (made as needed) and puts
  // a file `leaf` holding `content` in the deepest, however long its path grows. Returns the
  // relative path of the leaf.
  std::string Chain(std::string_view relative, std::string_view name, int depth,
                    std::string_view leaf, std::string_view content = {});
  // Sets modification and access times (seconds since the Unix epoch, UTC).
  void SetTimes(std::string_view relative, std::int64_t modified, std::int64_t accessed);

 private:
  std::string root_;
};

}  // namespace vindrel::test
