// Vectorised search for a byte that passes one test with another byte, at a fixed distance from
// it, that passes a second: the phrase scanners' way past the text that cannot hold the phrase.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vindrel {

// One or two tests of the form (b | or) == value. With or 0x20 a test accepts both cases of an
// ASCII letter (and of most letters of 8-bit pages), so a folded byte costs no more than an
// exact one; a single test repeats itself.
struct CaseTest {
  std::uint8_t or1 = 0, v1 = 0, or2 = 0, v2 = 0;

  bool Match(std::uint8_t b) const { return ((b | or1) == v1) | ((b | or2) == v2); }
};

// The instruction sets the search can use; each gives the same answers.
enum class PairSearchIsa : std::uint8_t { Plain, Sse2, Avx2 };

// The widest that this processor (and its system) runs; the same for the whole process.
PairSearchIsa BestPairSearchIsa();
// Whether `isa` runs here: Plain always does.
bool PairSearchIsaRuns(PairSearchIsa isa);

// The first i in [from, to) where first.Match(data[i]) and second.Match(data[i + distance]), or
// `to`. Every data[i + distance] for i in [from, to) must be readable; nothing outside
// [data + from, data + to) and its image at `distance` is read.
std::size_t FindBytePair(const std::uint8_t* data, std::size_t from, std::size_t to,
                         std::ptrdiff_t distance, CaseTest first, CaseTest second,
                         PairSearchIsa isa = BestPairSearchIsa());

}  // namespace vindrel
