// A file's content as a scan may read it: no further than the size the walk's look-up gave,
// and never past a Stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "platform/FileSystem.h"

namespace vindrel {

// How much of a file a content test reads, and what stops it early.
struct TReadLimits {
  static constexpr std::int64_t kUnknownSize = -1;
  // The file's size when it was looked up: a file that grows is read to this size, and one
  // that reports 0 (a procfs or sysfs pseudo file) is not read at all. kUnknownSize reads to
  // the end.
  std::int64_t Size = kUnknownSize;
  // Set when the search is to stop; heard before every read.
  const std::atomic<bool>* Stop = nullptr;
  // Called before every read, before Stop is heard: a search on the window's own thread lets
  // the window handle its events there, so that Stop is pressed even during a long file.
  const std::function<void()>* Pulse = nullptr;
};

// Thrown by a read that a Stop cut off: the file's verdict is then unknown.
class TScanStopped : public std::runtime_error {
 public:
  TScanStopped() : std::runtime_error("the scan was stopped") {}
};

// Thrown when a file's content cannot be read: it cannot be opened, or a read failed. `Error`
// is the system's error number, 0 when there is nothing to read (no regular file, or a file
// gone meanwhile).
class TContentUnreadable : public std::runtime_error {
 public:
  explicit TContentUnreadable(int AError)
      : std::runtime_error("cannot read the file's content"), Error(AError) {}
  int Error;
};

// Wraps a reader: reads end at the size limit, each read gives the pulse, and a read asked
// for after Stop throws TScanStopped.
class TBoundedReader final : public platform::FileReader {
 public:
  TBoundedReader(platform::FileReader& Inner, const TReadLimits& Limits)
      : fInner(Inner), fLimits(Limits) {}

  std::size_t Read(void* Buffer, std::size_t Count) override;
  bool Seek(std::int64_t Offset) override;

 private:
  platform::FileReader& fInner;
  TReadLimits fLimits;
  std::int64_t fPosition = 0;
};

}  // namespace vindrel
