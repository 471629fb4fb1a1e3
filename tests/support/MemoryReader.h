// A file held in memory for tests, fuzzers and benchmarks: it can hand out short reads, fail
// past a point, and logs every read and move so that a test can check what was read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileReader.h"

namespace vindrel::test {

class MemoryReader final : public platform::FileReader {
 public:
  static constexpr std::size_t kNoLimit = 0;
  static constexpr std::size_t kNeverFails = static_cast<std::size_t>(-1);

  // Owns a copy of `content`.
  explicit MemoryReader(std::string content, std::size_t pieceLimit = kNoLimit,
                        std::size_t failAfter = kNeverFails)
      : owned_(std::move(content)),
        bytes_(owned_),
        pieceLimit_(pieceLimit),
        failAfter_(failAfter) {}
  // Reads bytes that the caller keeps alive (large texts read again and again).
  struct Borrow {};
  MemoryReader(Borrow, std::string_view content, std::size_t pieceLimit = kNoLimit)
      : bytes_(content), pieceLimit_(pieceLimit) {}

  MemoryReader(const MemoryReader&) = delete;
  MemoryReader& operator=(const MemoryReader&) = delete;

  // At most `pieceLimit` bytes a read; nothing at or past `failAfter`, as a failed read.
  std::size_t Read(void* buffer, std::size_t count) override {
    if (log_) reads.push_back(count);
    if (pieceLimit_ != kNoLimit) count = std::min(count, pieceLimit_);
    const std::size_t end = std::min(bytes_.size(), failAfter_);
    if (position_ >= end) {
      if (position_ < bytes_.size()) error_ = kReadError;
      return 0;
    }
    const std::size_t n = std::min(count, end - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    highWater_ = std::max(highWater_, position_);
    return n;
  }
  // EIO, once a read has failed.
  static constexpr int kReadError = 5;
  int Error() const override { return error_; }
  // As a pseudo file of procfs or sysfs: its size says nothing of its content.
  void SetReportsNoSize(bool value) { noSize_ = value; }
  bool ReportsNoSize() const override { return noSize_; }
  bool Seek(std::int64_t offset) override {
    if (log_) seeks.push_back(offset);
    const auto target = static_cast<std::int64_t>(position_) + offset;
    if (target < 0) return false;
    position_ = static_cast<std::size_t>(target);
    return true;
  }

  std::size_t Position() const { return position_; }
  // The furthest byte ever read, exclusive.
  std::size_t HighWater() const { return highWater_; }
  // Benchmarks switch the logs off.
  void SetLogging(bool on) { log_ = on; }
  std::vector<std::size_t> reads;   // bytes asked for, in order
  std::vector<std::int64_t> seeks;  // moves, in order

 private:
  std::string owned_;
  std::string_view bytes_;
  bool noSize_ = false;
  int error_ = 0;
  std::size_t pieceLimit_ = kNoLimit;
  std::size_t failAfter_ = kNeverFails;
  std::size_t position_ = 0;
  std::size_t highWater_ = 0;
  bool log_ = true;
};

}  // namespace vindrel::test
