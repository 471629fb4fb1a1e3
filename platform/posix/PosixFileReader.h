// A file's content read through its descriptor on Linux.
#pragma once

#include <unistd.h>

#include <cerrno>

#include "platform/FileReader.h"

namespace vindrel::platform {

class PosixFileReader final : public FileReader {
 public:
  // Takes `fd` over. `reportsNoSize`: the file lies on a pseudo file system and reports size 0.
  PosixFileReader(int fd, bool reportsNoSize) : fd_(fd), reportsNoSize_(reportsNoSize) {}
  ~PosixFileReader() override { ::close(fd_); }
  PosixFileReader(const PosixFileReader&) = delete;
  PosixFileReader& operator=(const PosixFileReader&) = delete;

  // One read, again when a signal cut it off; ReadFull gathers short ones.
  std::size_t Read(void* buffer, std::size_t count) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, count);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) {
        error_ = errno;
        return 0;
      }
    }
  }
  bool Seek(std::int64_t offset) override { return ::lseek(fd_, offset, SEEK_CUR) != -1; }
  int Error() const override { return error_; }
  bool ReportsNoSize() const override { return reportsNoSize_; }

 private:
  int fd_;
  bool reportsNoSize_;
  int error_ = 0;
};

}  // namespace vindrel::platform
