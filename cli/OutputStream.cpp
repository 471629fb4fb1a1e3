// Block-buffered writes; the first failure is kept.
#include "cli/OutputStream.h"

#include <system_error>

namespace vindrel::cli {

OutputStream::OutputStream(platform::StandardStream stream, std::size_t capacity)
    : stream_(stream), capacity_(capacity), interactive_(platform::IsTerminal(stream)) {
  buffer_.reserve(capacity_);
}

OutputStream::~OutputStream() {
  if (flusher_.joinable()) {
    flusher_.request_stop();
    flusher_.join();
  }
  Flush();
}

void OutputStream::SetBeforeWrite(std::function<void()> hook) {
  const std::lock_guard lock(mutex_);
  beforeWrite_ = std::move(hook);
}

void OutputStream::SetOnFailure(std::function<void(int)> hook) {
  const std::lock_guard lock(mutex_);
  onFailure_ = std::move(hook);
}

int OutputStream::Error() const {
  const std::lock_guard lock(mutex_);
  return error_;
}

void OutputStream::Write(std::string_view record) {
  const std::lock_guard lock(mutex_);
  if (buffer_.size() + record.size() > capacity_) FlushLocked();
  if (record.size() > capacity_)
    WriteOut(record);
  else
    buffer_.append(record);
  if (interactive_) FlushLocked();
}

bool OutputStream::Flush() {
  const std::lock_guard lock(mutex_);
  FlushLocked();
  return error_ == 0;
}

void OutputStream::FlushEvery(std::chrono::milliseconds period) {
  // A terminal gets every record at once already.
  if (interactive_ || flusher_.joinable()) return;
  try {
    flusher_ = std::jthread([this, period](std::stop_token stop) {
      std::unique_lock lock(mutex_);
      while (!stop.stop_requested()) {
        tick_.wait_for(lock, stop, period, [] { return false; });
        FlushLocked();
      }
    });
  } catch (const std::system_error&) {
    // No thread to spare (a lowered limit): records go out as the buffer fills, and at the end.
  }
}

void OutputStream::FlushLocked() {
  if (!buffer_.empty()) {
    WriteOut(buffer_);
    buffer_.clear();
  }
}

void OutputStream::WriteOut(std::string_view bytes) {
  if (beforeWrite_) beforeWrite_();
  if (error_ != 0) return;  // keep the first error; later output is lost anyway
  if (encoder_ && !interactive_) {
    encoder_(bytes, encoded_);
    bytes = encoded_;
  }
  error_ = platform::WriteAll(stream_, bytes);
  if (error_ != 0 && onFailure_) onFailure_(error_);
}

}  // namespace vindrel::cli
