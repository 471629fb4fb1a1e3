// Reads bounded by a size and a stop flag.
#include "engine/BoundedReader.h"

#include <algorithm>

namespace vindrel {

// Trims each read to what the size limit leaves past a position that reads and successful seeks
// both move.
std::size_t TBoundedReader::Read(void* Buffer, std::size_t Count) {
  if (fLimits.Pulse != nullptr) (*fLimits.Pulse)();
  if (fLimits.Stop != nullptr && fLimits.Stop->load(std::memory_order_relaxed))
    throw TScanStopped();
  if (fLimits.Size != TReadLimits::kUnknownSize) {
    // Held at 0 since a forward seek can pass the limit: size 100 at position 120 would give -20,
    // a huge unsigned count.
    const std::int64_t left = std::max<std::int64_t>(fLimits.Size - fPosition, 0);
    Count =
        static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(Count)));
    if (Count == 0) return 0;
  }
  const std::size_t got = fInner.Read(Buffer, Count);
  fPosition += static_cast<std::int64_t>(got);
  return got;
}

bool TBoundedReader::Seek(std::int64_t Offset) {
  if (!fInner.Seek(Offset)) return false;
  // Bytes given back lower the position, so they fit under the limit again.
  fPosition += Offset;
  return true;
}

}  // namespace vindrel
