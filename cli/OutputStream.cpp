// Block-buffered writes; the first failure is kept.
#include "cli/OutputStream.h"

namespace vindrel::cli {

OutputStream::OutputStream(platform::StandardStream stream, std::size_t capacity)
    : stream_(stream), capacity_(capacity), interactive_(platform::IsTerminal(stream)) {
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
  if (encoder_ && !interactive_) {
    encoder_(bytes, encoded_);
    bytes = encoded_;
  }
  error_ = platform::WriteAll(stream_, bytes);
  if (error_ != 0 && onFailure_) onFailure_();
}

}  // namespace vindrel::cli
