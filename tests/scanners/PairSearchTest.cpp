// The vector pair search against a plain loop, on every instruction set this processor runs,
// over buffers allocated to the exact bytes the search may read (so that the sanitizer build
// catches a read past them).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/PairSearch.h"

namespace vindrel::test {
namespace {

constexpr PairSearchIsa kIsas[] = {PairSearchIsa::Plain, PairSearchIsa::Sse2, PairSearchIsa::Avx2};

const char* NameOf(PairSearchIsa isa) {
  static const char* const kNames[] = {"plain", "SSE2", "AVX2"};
  return kNames[static_cast<int>(isa)];
}

std::size_t Reference(const std::vector<std::uint8_t>& bytes, std::size_t base, std::size_t from,
                      std::size_t to, std::ptrdiff_t d, CaseTest a, CaseTest b) {
  for (std::size_t i = from; i < to; ++i)
    if (a.Match(bytes[base + i]) && b.Match(bytes[base + i + d])) return i;
  return to;
}

// The search over positions [from, to) of `bytes` shifted by `base`, with only the bytes it may
// read copied into an allocation of their own.
std::size_t Search(const std::vector<std::uint8_t>& bytes, std::size_t base, std::size_t from,
                   std::size_t to, std::ptrdiff_t d, CaseTest a, CaseTest b, PairSearchIsa isa) {
  const std::ptrdiff_t lo = static_cast<std::ptrdiff_t>(from) + std::min<std::ptrdiff_t>(0, d);
  const std::ptrdiff_t hi = static_cast<std::ptrdiff_t>(to) + std::max<std::ptrdiff_t>(0, d);
  const auto exact = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(hi - lo));
  for (std::ptrdiff_t k = lo; k < hi; ++k)
    exact[static_cast<std::size_t>(k - lo)] = bytes[base + static_cast<std::size_t>(k)];
  // data[from + min(0, d)] is the allocation's first byte.
  const std::uint8_t* data = exact.get() - lo;
  return FindBytePair(data, from, to, d, a, b, isa);
}

TEST(PairSearch, BestIsaRuns) {
  EXPECT_TRUE(PairSearchIsaRuns(BestPairSearchIsa()));
  EXPECT_TRUE(PairSearchIsaRuns(PairSearchIsa::Plain));
}

// Hits at the first and last place of a range, one past it, and partners on either side.
TEST(PairSearch, RangeEdges) {
  const CaseTest v{0x20, 'v', 0x20, 'v'}, p{0, 'p', 0, 'p'};
  for (const PairSearchIsa isa : kIsas) {
    if (!PairSearchIsaRuns(isa)) continue;
    SCOPED_TRACE(NameOf(isa));
    for (const std::size_t length : {1u, 15u, 16u, 31u, 32u, 33u, 63u, 64u, 65u, 200u}) {
      for (const std::ptrdiff_t d : {-40, -1, 0, 1, 3, 64}) {
        const std::size_t base = 64;
        std::vector<std::uint8_t> bytes(length + 2 * base, 'x');
        const auto at = [&](std::size_t i, std::ptrdiff_t off) -> std::uint8_t& {
          return bytes[base + i + static_cast<std::size_t>(off)];
        };
        // Nothing to find.
        EXPECT_EQ(Search(bytes, base, 0, length, d, v, p, isa), length);
        // The last place: the anchor in either case, its partner where d puts it.
        at(length - 1, 0) = 'V';
        if (d != 0) at(length - 1, d) = 'p';
        const CaseTest second = d == 0 ? v : p;
        EXPECT_EQ(Search(bytes, base, 0, length, d, v, second, isa), length - 1)
            << "length " << length << ", distance " << d;
        // The same place just outside the range is not found.
        EXPECT_EQ(Search(bytes, base, 0, length - 1, d, v, second, isa), length - 1);
        // The first place wins over the last.
        at(0, 0) = 'v';
        if (d != 0) at(0, d) = 'p';
        EXPECT_EQ(Search(bytes, base, 0, length, d, v, second, isa), 0u);
        // An anchor whose partner is missing is passed over (when that partner is no other
        // place's anchor).
        if (d != 0 && length > 1 && d != static_cast<std::ptrdiff_t>(length - 1)) {
          at(0, d) = 'P';
          EXPECT_EQ(Search(bytes, base, 0, length, d, v, second, isa), length - 1);
        }
      }
    }
  }
}

// Random text over a small alphabet, so that both tests hit often, at random offsets,
// distances and tests of one or two parts.
TEST(PairSearch, AgreesWithPlainLoop) {
  std::mt19937 random(12);
  const std::uint8_t alphabet[] = {'a', 'A', 'b', 'B', 0xC4, 0xE2, 0x00, ' '};
  const CaseTest tests[] = {{0x20, 'a', 0x20, 'a'},
                            {0, 'B', 0, 'B'},
                            {0x20, 'b', 0, 0xE2},
                            {0, 0xC4, 0, 0x00},
                            {0, ' ', 0, ' '}};
  for (int round = 0; round < 3000; ++round) {
    const std::size_t length = random() % 300;
    const std::size_t base = 80;
    std::vector<std::uint8_t> bytes(length + 2 * base);
    // Mostly one filler byte, so that a hit can sit far into a range.
    const unsigned density = 1 + random() % 40;
    for (auto& b : bytes) b = random() % density == 0 ? alphabet[random() % 8] : 'z';
    const std::size_t from = length == 0 ? 0 : random() % (length + 1);
    const std::ptrdiff_t d = static_cast<std::ptrdiff_t>(random() % 141) - 70;
    const CaseTest a = tests[random() % 5], b = tests[random() % 5];
    const std::size_t expected = Reference(bytes, base, from, length, d, a, b);
    for (const PairSearchIsa isa : kIsas) {
      if (!PairSearchIsaRuns(isa)) continue;
      ASSERT_EQ(Search(bytes, base, from, length, d, a, b, isa), expected)
          << NameOf(isa) << ": round " << round << ", from " << from << " to " << length
          << ", distance " << d;
    }
  }
}

}  // namespace
}  // namespace vindrel::test
