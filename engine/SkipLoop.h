// The phrase scanners' candidate search: the part of the phrase least likely to meet by chance
// in text, and the loop that jumps from one place where it fits to the next.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

#include "engine/PairSearch.h"

namespace vindrel::scan {

using Byte = unsigned char;

// Rough share of each byte value in everyday text, per 100,000. Only used to choose which part
// of the phrase the skip loop looks for: the rarer, the fewer false stops.
constexpr std::array<std::uint16_t, 256> MakeByteFrequency() {
  std::array<std::uint16_t, 256> f{};
  for (int b = 0; b < 256; ++b) f[b] = b < 0x20 ? 5 : 40;
  f['\n'] = 2000;
  f['\t'] = 500;
  f['\r'] = 300;
  f[' '] = 15000;
  const char* letters = "etaoinshrdlcumwfgypbvkjxqz";
  const std::uint16_t share[26] = {10000, 7300, 6500, 6000, 5600, 5400, 5000, 4900, 4800,
                                   3400,  3200, 2200, 2200, 1900, 1900, 1800, 1600, 1600,
                                   1500,  1200, 800,  600,  120,  120,  80,   60};
  for (int i = 0; i < 26; ++i) {
    f[Byte(letters[i])] = share[i];
    f[Byte(letters[i] - 32)] = std::uint16_t(share[i] / 15 + 20);
  }
  for (int d = '0'; d <= '9'; ++d) f[d] = 300;
  f['.'] = 1000;
  f[','] = 1000;
  for (char c : {'-', '"', '\'', '/', '=', '(', ')', ':', '_'}) f[Byte(c)] = 250;
  for (char c : {';', '<', '>', '{', '}', '[', ']', '*', '#', '!', '?'}) f[Byte(c)] = 100;
  for (int b = 0x80; b < 0xC0; ++b) f[b] = 100;  // continuation bytes of UTF-8
  for (int b = 0xC2; b <= 0xF4; ++b) f[b] = 30;
  f[0xC3] = 150;
  f[0xE2] = 150;
  return f;
}

inline constexpr std::array<std::uint16_t, 256> kByteFrequency = MakeByteFrequency();

// Above this share a byte is too common for memchr: the skip loop tests a table per byte.
inline constexpr std::uint32_t kMemchrLimit = 2500;

// A set of byte values with the expected share of text bytes that fall in it.
class ByteSet {
 public:
  void Add(Byte b, std::uint32_t weight) {
    if (in_[b]) return;
    in_[b] = true;
    if (count_ < list_.size()) list_[count_] = b;
    ++count_;
    score_ += weight;
  }
  void Add(Byte b) { Add(b, kByteFrequency[b]); }
  bool Has(Byte b) const { return in_[b]; }
  std::uint32_t Score() const { return score_; }
  std::size_t Count() const { return count_; }
  Byte Member(std::size_t i) const { return list_[i]; }

 private:
  std::array<bool, 256> in_{};
  std::array<Byte, 4> list_{};
  std::size_t count_ = 0;
  std::uint32_t score_ = 0;
};

// Makes `test` accept exactly the members of `set`; false when its two tests cannot.
inline bool Cover(const ByteSet& set, CaseTest& test) {
  std::array<std::pair<Byte, Byte>, 4> tests{};
  std::array<bool, 4> covered{};
  std::size_t n = 0;
  if (set.Count() == 0 || set.Count() > 4) return false;
  for (std::size_t i = 0; i < set.Count(); ++i) {
    if (covered[i]) continue;
    const Byte m = set.Member(i);
    bool paired = false;
    for (std::size_t j = i + 1; j < set.Count(); ++j)
      if (!covered[j] && set.Member(j) == (m ^ 0x20)) covered[j] = paired = true;
    tests[n++] = paired ? std::pair<Byte, Byte>{0x20, Byte(m | 0x20)} : std::pair<Byte, Byte>{0, m};
  }
  if (n > 2) return false;
  std::tie(test.or1, test.v1) = tests[0];
  std::tie(test.or2, test.v2) = tests[n - 1];
  return true;
}

// Finds where the phrase is worth a closer look. When the anchor's bytes fit two case tests,
// a vector search (PairSearch) looks for them together with a partner byte at a fixed distance,
// or alone when the phrase offers no partner: a place passes only when both fit, so the rarer
// the pair, the fewer places the codec confirms. Otherwise memchr for each member of a small
// set of rare bytes, or a table test per byte.
class SkipLoop {
 public:
  void Assign(const ByteSet& set) {
    set_ = set;
    if (Cover(set, first_)) {
      second_ = first_;
      distance_ = 0;
      mode_ = Mode::Pair;
      return;
    }
    mode_ = set.Count() <= 3 && (set.Count() == 1 || set.Score() <= kMemchrLimit) ? Mode::Memchr
                                                                                  : Mode::Table;
  }
  // Also requires a byte of `partner` at `distance` from the byte found, when that can be tested.
  void AddPartner(const ByteSet& partner, std::ptrdiff_t distance) {
    CaseTest test;
    if (mode_ != Mode::Pair || distance == 0 || !Cover(partner, test)) return;
    second_ = test;
    distance_ = distance;
  }
  // Forget cached hits: the buffer has moved.
  void Restart() { next_.fill(nullptr); }

  // The first candidate in [p, end), or end; `lo` is where the data begins.
  const Byte* Find(const Byte* p, const Byte* end, const Byte* lo) {
    if (p >= end) return end;
    switch (mode_) {
      case Mode::Memchr:
        return FindMembers(p, end);
      case Mode::Pair:
        return FindPair(p, end, lo);
      case Mode::Table:
        break;
    }
    while (end - p >= 4) {
      if (set_.Has(p[0])) return p;
      if (set_.Has(p[1])) return p + 1;
      if (set_.Has(p[2])) return p + 2;
      if (set_.Has(p[3])) return p + 3;
      p += 4;
    }
    while (p < end && !set_.Has(*p)) ++p;
    return p;
  }

 private:
  enum class Mode : std::uint8_t { Memchr, Pair, Table };

  const Byte* FindMembers(const Byte* p, const Byte* end) {
    if (set_.Count() == 1) {
      const void* hit = std::memchr(p, set_.Member(0), static_cast<std::size_t>(end - p));
      return hit != nullptr ? static_cast<const Byte*>(hit) : end;
    }
    // The nearest of each member's next hit, each remembered until passed.
    const Byte* best = end;
    for (std::size_t i = 0; i < set_.Count(); ++i) {
      if (next_[i] == nullptr || next_[i] < p) {
        const void* hit = std::memchr(p, set_.Member(i), static_cast<std::size_t>(end - p));
        next_[i] = hit != nullptr ? static_cast<const Byte*>(hit) : end;
      }
      best = std::min(best, next_[i]);
    }
    return best;
  }

  const Byte* FindPair(const Byte* p, const Byte* end, const Byte* lo) {
    const std::ptrdiff_t d = distance_;
    // Positions whose partner lies outside the data are tested by their own byte alone.
    const std::ptrdiff_t from = p - lo, size = end - lo;
    const std::ptrdiff_t pairFrom = std::min(size, std::max(from, -d));
    const std::ptrdiff_t pairTo = std::max(pairFrom, std::min(size, size - d));
    for (std::ptrdiff_t i = from; i < pairFrom; ++i)
      if (first_.Match(lo[i])) return lo + i;
    const std::size_t hit =
        FindBytePair(lo, static_cast<std::size_t>(pairFrom), static_cast<std::size_t>(pairTo), d,
                     first_, second_, isa_);
    if (hit < static_cast<std::size_t>(pairTo)) return lo + hit;
    for (std::ptrdiff_t i = pairTo; i < size; ++i)
      if (first_.Match(lo[i])) return lo + i;
    return end;
  }

  ByteSet set_;
  Mode mode_ = Mode::Table;
  std::array<const Byte*, 3> next_{};
  CaseTest first_, second_;
  std::ptrdiff_t distance_ = 0;
  PairSearchIsa isa_ = BestPairSearchIsa();
};

}  // namespace vindrel::scan
