// The block loop that every scanner shares: occurrences, partial occurrences and the units a
// whole-word test reads past a block, at every place a block can end; texts shorter than the
// phrase; a Stop heard between two blocks.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/BoundedReader.h"
#include "engine/PhraseScanners.h"
#include "platform/Unicode.h"
#include "tests/scanners/ScanSupport.h"
#include "tests/support/MemoryReader.h"

namespace vindrel::test {
namespace {

// One scanner, fed text without a mark; its phrase is given in UTF-8.
struct Scanner {
  const char* name;
  Encoding encoding;
  TContentSearchOptions options;
  // The 8-bit scanner is given ASCII only: its page depends on the process.
  bool Unicode() const { return encoding != Encoding::EightBit; }
};

const Scanner kScanners[] = {
    {"8-bit, any case", Encoding::EightBit, 0},
    {"8-bit, exact case", Encoding::EightBit, csoCaseSensitive},
    {"UTF-8, any case", Encoding::Utf8Plain, 0},
    {"UTF-8, exact case", Encoding::Utf8Plain, csoCaseSensitive},
    {"UTF-16LE, any case", Encoding::Utf16Le, 0},
    {"UTF-16BE, exact case", Encoding::Utf16Be, csoCaseSensitive},
};

// The text's bytes for the scanner: UTF-16 of either order, or the UTF-8 bytes themselves
// (ASCII only for the 8-bit scanner).
std::string Bytes(const Scanner& s, std::string_view utf8) {
  if (s.encoding == Encoding::Utf16Le || s.encoding == Encoding::Utf16Be)
    return EncodeText(platform::Utf8ToUtf16(utf8), s.encoding);
  return std::string(utf8);
}

bool ScanWith(const Scanner& s, platform::FileReader& reader, std::string_view phrase,
              TContentSearchOptions extra, std::size_t block) {
  const TContentSearchOptions options = s.options | extra;
  switch (s.encoding) {
    case Encoding::EightBit:
      return ScanAnsiStream(reader, phrase, options, block);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
      return ScanWideStream(reader, platform::Utf8ToUtf16(phrase), options,
                            s.encoding == Encoding::Utf16Be, block);
    case Encoding::Utf8Plain:
    case Encoding::Utf8Marked:
      return ScanUtf8Stream(reader, phrase, options, block);
  }
  return false;
}

// Reads of at most this many bytes: 1 and 3 cut UTF-16 units between two reads.
constexpr std::size_t kPieces[] = {MemoryReader::kNoLimit, 1, 3};
constexpr std::size_t kTinyBlocks[] = {1, 2, 3, 4, 5, 8};

struct Case {
  const char* phrase;
  const char* after;  // the text that follows the phrase, up to the end
  TContentSearchOptions options;
  bool expected;
  bool unicode;  // not for the 8-bit scanner
};

// Each text is `pad` bytes of '-' (a non-word character), the phrase and `after`, so that
// every byte of the phrase and of what follows it lands on a block end somewhere.
TEST(BlockLoop, EveryBlockEndThroughAnOccurrence) {
  const Case cases[] = {
      {"needle", "", 0, true, false},
      {"needle", "-tail", csoWholeWord, true, false},
      {"needle", "", csoWholeWord, true, false},
      {"needle", "s-", csoWholeWord, false, false},
      {"needle", "needl", 0, true, false},
      // The first 'x-' is followed by a word character: the look-ahead that found it must be
      // given back, or the second occurrence loses its first character.
      {"x-", "x- ", csoWholeWord, true, false},
      {"x-", "x-y", csoWholeWord, false, false},
      // Characters of two and four UTF-8 bytes, split between blocks at every byte.
      {"grüße", "", 0, true, true},
      {"grüße", "n", csoWholeWord, false, true},
      {"é-", "é- ", csoWholeWord, true, true},
      {"é-", "é-ü", csoWholeWord, false, true},
      {"a\xF0\x9F\x8E\xB5", "", 0, true, true},
  };
  for (const Scanner& s : kScanners) {
    for (const Case& c : cases) {
      if (c.unicode && !s.Unicode()) continue;
      for (const std::size_t block : kTinyBlocks) {
        for (std::size_t pad = 0; pad <= 3 * block + 4; ++pad) {
          const std::string text = std::string(pad, '-') + c.phrase + c.after;
          for (const std::size_t piece : kPieces) {
            for (const TContentSearchOptions negate : {0, int(csoNegate)}) {
              MemoryReader reader(Bytes(s, text), piece);
              EXPECT_EQ(ScanWith(s, reader, c.phrase, c.options | negate, block),
                        c.expected != (negate != 0))
                  << s.name << ": '" << c.phrase << "' in '" << text << "', blocks of " << block
                  << ", reads of " << piece << ", options " << int(c.options | negate);
            }
          }
        }
      }
    }
  }
}

// A phrase cut off by the end of the text, and a text shorter than the phrase, hold no
// occurrence, whatever the block size.
TEST(BlockLoop, TextShorterThanThePhrase) {
  const std::string phrase = "needle";
  for (const Scanner& s : kScanners) {
    for (std::size_t size = 0; size < phrase.size(); ++size) {
      for (const std::size_t block : {std::size_t{1}, std::size_t{4}, ScanBufferSize}) {
        for (const std::string& text : {phrase.substr(0, size), "--" + phrase.substr(0, size)}) {
          MemoryReader reader(Bytes(s, text));
          EXPECT_FALSE(ScanWith(s, reader, phrase, 0, block))
              << s.name << ": '" << text << "', blocks of " << block;
          MemoryReader again(Bytes(s, text));
          EXPECT_TRUE(ScanWith(s, again, phrase, csoNegate, block));
        }
      }
    }
  }
}

// Sets a stop flag once `after` reads have been handed out.
class StoppingReader final : public platform::FileReader {
 public:
  StoppingReader(std::string content, int after, std::atomic<bool>& stop)
      : inner_(std::move(content)), after_(after), stop_(stop) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    const std::size_t n = inner_.Read(buffer, count);
    if (++reads_ == after_) stop_ = true;
    return n;
  }
  bool Seek(std::int64_t offset) override { return inner_.Seek(offset); }
  std::size_t HighWater() const { return inner_.HighWater(); }

 private:
  MemoryReader inner_;
  int reads_ = 0;
  int after_;
  std::atomic<bool>& stop_;
};

// A Stop set while the first block is read is heard before the second: the scan ends without a
// verdict and reads nothing more, though the phrase lies further on.
TEST(BlockLoop, StopIsHeardBetweenBlocks) {
  constexpr std::size_t kBlock = 64;
  for (const Scanner& s : kScanners) {
    const std::string text = Bytes(s, std::string(8 * kBlock, '-') + "needle");
    for (const TContentSearchOptions options : {0, int(csoNegate), int(csoWholeWord)}) {
      std::atomic<bool> stop = false;
      StoppingReader inner(text, 1, stop);
      TBoundedReader reader(inner, TReadLimits{TReadLimits::kUnknownSize, &stop});
      EXPECT_THROW(ScanWith(s, reader, "needle", options, kBlock), TScanStopped) << s.name;
      EXPECT_EQ(inner.HighWater(), kBlock) << s.name;

      // Without the Stop the same reads find it.
      std::atomic<bool> never = false;
      MemoryReader whole(text);
      TBoundedReader unstopped(whole, TReadLimits{TReadLimits::kUnknownSize, &never});
      EXPECT_EQ(ScanWith(s, unstopped, "needle", options, kBlock), (options & csoNegate) == 0)
          << s.name;
    }
  }
}

}  // namespace
}  // namespace vindrel::test
