// Buffered output to a standard stream, with a hook that runs before every write to it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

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
  // From now on no record waits longer than `period` in the buffer (a pipe to a slow search
  // would otherwise see nothing until the end): a thread writes out what has waited. Writes
  // may then come from any thread; the hooks run on the one that writes.
  void FlushEvery(std::chrono::milliseconds period);
  // Called before each write to the descriptor: the one moment where the output can have
  // been blocked for long (a full pipe), so the moment to look for an interruption.
  void SetBeforeWrite(std::function<void()> hook);
  // Called once, with the error number, at the first write that fails: the moment to stop
  // producing output.
  void SetOnFailure(std::function<void(int)> hook);
  // Converts each block before it is written where the stream is no console (a console is
  // written whole, as the platform shows it); none keeps the bytes as they are.
  void SetEncoder(std::function<void(std::string_view, std::string&)> encoder) {
    encoder_ = std::move(encoder);
  }
  // Whether written blocks are converted from UTF-8 (see SetEncoder): texts must then come in
  // UTF-8.
  bool Converts() const { return static_cast<bool>(encoder_); }
  // The errno of the first failed write, 0 when none failed.
  int Error() const;

 private:
  void WriteOut(std::string_view bytes);
  void FlushLocked();

  mutable std::mutex mutex_;

  platform::StandardStream stream_;
  std::size_t capacity_;
  bool interactive_;
  std::string buffer_;
  std::function<void()> beforeWrite_;
  std::function<void(int)> onFailure_;
  std::function<void(std::string_view, std::string&)> encoder_;
  std::string encoded_;  // the converted block, reused
  int error_ = 0;
  std::condition_variable_any tick_;
  std::jthread flusher_;  // last: stopped and joined before the rest goes
};

}  // namespace vindrel::cli
