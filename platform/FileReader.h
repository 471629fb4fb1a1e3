// The reader of a file's content, which the file services hand out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vindrel::platform {

// An open file, read forwards in blocks.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Up to `count` bytes into `buffer`; the count read, 0 at the end and 0 on failure.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  // Reads until `count` bytes are in or the file ends: a reader may hand out less than asked
  // for (a network or FUSE file system), which is not the end of the file.
  std::size_t ReadFull(void* buffer, std::size_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      const std::size_t n = Read(bytes + done, count - done);
      if (n == 0) break;
      done += n;
    }
    return done;
  }
  // Moves by `offset` bytes from the current position; false when that fails.
  virtual bool Seek(std::int64_t offset) = 0;
  // The system's error number of a read that failed (and so ended the content early), 0
  // while none has.
  virtual int Error() const { return 0; }
  // Whether the file's size says nothing of its content: size 0 on a pseudo file system
  // (procfs, sysfs and the like), whose files give text when read though they report none.
  virtual bool ReportsNoSize() const { return false; }
};

}  // namespace vindrel::platform
