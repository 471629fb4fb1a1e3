// The scanners stop reading where the file ends: once a read has come back empty, nothing more
// is asked of the file (each read is a system call, and text search makes a great many).
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "engine/PhraseScanners.h"
#include "tests/support/MemoryReader.h"

namespace vindrel::test {
namespace {

// Counts the reads that found the end of the file.
class EndCounter final : public platform::FileReader {
 public:
  explicit EndCounter(std::string content) : inner_(std::move(content)) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    const std::size_t n = inner_.Read(buffer, count);
    if (n == 0) ++atEnd;
    return n;
  }
  bool Seek(std::int64_t offset) override { return inner_.Seek(offset); }
  int atEnd = 0;

 private:
  MemoryReader inner_;
};

using Scan = std::function<bool(platform::FileReader&, std::size_t block)>;

TEST(ScannerReadEnd, NothingIsAskedAfterTheEnd) {
  const Scan scanners[] = {
      [](platform::FileReader& r, std::size_t block) {
        return ScanAnsiStream(r, "absent", 0, block);
      },
      [](platform::FileReader& r, std::size_t block) {
        return ScanUtf8Stream(r, "absent", 0, block);
      },
      [](platform::FileReader& r, std::size_t block) {
        return ScanUtf8Stream(r, "absent", csoCaseSensitive, block);
      },
      [](platform::FileReader& r, std::size_t block) {
        return ScanWideStream(r, u"absent", 0, false, block);
      },
  };
  // Sizes that end a block exactly, inside one, and (for UTF-16) on an odd byte.
  for (const std::size_t size : {0u, 1u, 7u, 8u, 15u, 16u, 17u, 40u}) {
    for (const std::size_t block : {8u, 16u}) {
      for (std::size_t s = 0; s < std::size(scanners); ++s) {
        EndCounter reader(std::string(size, 'x'));
        EXPECT_FALSE(scanners[s](reader, block));
        EXPECT_EQ(reader.atEnd, 1)
            << "scanner " << s << ", " << size << " bytes, blocks of " << block;
      }
    }
  }
}

}  // namespace
}  // namespace vindrel::test
