// Buffered output to a standard stream, with a hook that runs before every write to it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/StandardStreams.h"

namespace vindrel::cli {

class OutputStream {
 public:
  // Records are collected and written in blocks; on a terminal every record goes out at once,
  // so that results show as they are found.
  explicit OutputStream(platform::StandardStream stream = platform::StandardStream::Output,
                        std::size_t capacity = 65536);
  ~OutputStream();
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  // Appends one record (a line, a NUL-terminated path). Never splits a record across writes
  // unless it is larger than the buffer.
  void Write(std::string_view record);
  // Writes out what is buffered; false once any write has failed.
  bool Flush();
  // Called before each write to the descriptor: the one moment where the output can have
  // been blocked for long (a full pipe), so the moment to look for an interruption.
  void SetBeforeWrite(std::function<void()> hook) { beforeWrite_ = std::move(hook); }
  // Called once, at the first write that fails: the moment to stop producing output.
  void SetOnFailure(std::function<void()> hook) { onFailure_ = std::move(hook); }
  // Converts each block before it is written where the stream is no console (a console is
  // written whole, as the platform shows it); none keeps the bytes as they are.
  void SetEncoder(std::function<void(std::string_view, std::string&)> encoder) {
    encoder_ = std::move(encoder);
  }
  // The errno of the first failed write, 0 when none failed.
  int Error() const { return error_; }

 private:
  void WriteOut(std::string_view bytes);

  platform::StandardStream stream_;
  std::size_t capacity_;
  bool interactive_;
  std::string buffer_;
  std::function<void()> beforeWrite_;
  std::function<void()> onFailure_;
  std::function<void(std::string_view, std::string&)> encoder_;
  std::string encoded_;  // the converted block, reused
  int error_ = 0;
};

}  // namespace vindrel::cli
