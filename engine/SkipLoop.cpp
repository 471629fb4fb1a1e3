// Choosing how the skip loop searches.
#include "engine/SkipLoop.h"

#include <tuple>
#include <utility>

namespace vindrel::scan {

namespace {

// Above this share a byte is too common for memchr: the skip loop tests a table per byte.
constexpr std::uint32_t kMemchrLimit = 2500;

}  // namespace

bool Cover(const ByteSet& set, CaseTest& test) {
  std::array<std::pair<Byte, Byte>, 4> tests{};
  std::array<bool, 4> covered{};
  std::size_t n = 0;
  // ByteSet stores just its first four members, so a larger set cannot be listed through Member.
  if (set.Count() == 0 || set.Count() > 4) return false;
  for (std::size_t i = 0; i < set.Count(); ++i) {
    if (covered[i]) continue;
    const Byte m = set.Member(i);
    bool paired = false;
    // Bytes that differ only in bit 0x20 share one test: 'a' (0x61) and 'A' (0x41) become {0x20,
    // 0x61}, while a lone '1' becomes {0, 0x31}.
    for (std::size_t j = i + 1; j < set.Count(); ++j)
      if (!covered[j] && set.Member(j) == (m ^ 0x20)) covered[j] = paired = true;
    tests[n++] = paired ? std::pair<Byte, Byte>{0x20, Byte(m | 0x20)} : std::pair<Byte, Byte>{0, m};
  }
  if (n > 2) return false;
  std::tie(test.or1, test.v1) = tests[0];
  // With a single test, n - 1 is 0 and both halves of the result are the same.
  std::tie(test.or2, test.v2) = tests[n - 1];
  return true;
}

void SkipLoop::Assign(const ByteSet& set) {
  set_ = set;
  if (Cover(set, first_)) {
    second_ = first_;
    distance_ = 0;
    mode_ = Mode::Pair;
    return;
  }
  // By the default weights {'j', 'q', 'z'} scores 260 and uses memchr, while {'e', 't', 'a'}
  // scores 23800 and uses the table.
  mode_ = set.Count() <= 3 && (set.Count() == 1 || set.Score() <= kMemchrLimit) ? Mode::Memchr
                                                                                : Mode::Table;
}

void SkipLoop::AddPartner(const ByteSet& partner, std::ptrdiff_t distance) {
  CaseTest test;
  // Call after Assign, which resets the partner. A refused partner leaves the search as it was.
  if (mode_ != Mode::Pair || distance == 0 || !Cover(partner, test)) return;
  second_ = test;
  distance_ = distance;
}

}  // namespace vindrel::scan
