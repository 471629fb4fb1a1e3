// Block-buffered writes with EINTR and short writes handled.
#include "cli/OutputStream.h"

#include <unistd.h>

#include <cerrno>

namespace vindrel::cli {

OutputStream::OutputStream(int fd, std::size_t capacity)
    : fd_(fd), capacity_(capacity), interactive_(::isatty(fd) == 1) {
  buffer_.reserve(capacity_);
}

OutputStream::~OutputStream() {
  Flush();
}

void OutputStream::Write(std::string_view record) {
  if (buffer_.size() + record.size() > capacity_) Flush();
  if (record.size() > capacity_)
    WriteOut(record);
  else
    buffer_.append(record);
  if (interactive_) Flush();
}

bool OutputStream::Flush() {
  if (!buffer_.empty()) {
    WriteOut(buffer_);
    buffer_.clear();
  }
  return error_ == 0;
}

void OutputStream::WriteOut(std::string_view bytes) {
  if (beforeWrite_) beforeWrite_();
  if (error_ != 0) return;  // keep the first error; later output is lost anyway
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace vindrel::cli
