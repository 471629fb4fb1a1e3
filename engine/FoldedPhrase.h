// A phrase of fixed-size units compared in place, through a fold table or unit for unit: the
// comparison that the 8-bit and UTF-16 codecs share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/BlockLoop.h"

namespace vindrel::scan {

template <class Unit>
class FoldedPhrase {
 public:
  // `fold` maps each unit to its lower-case form; null compares units exactly.
  FoldedPhrase(const Unit* phrase, std::size_t length, const Unit* fold)
      : phrase_(phrase), length_(length), fold_(fold), folded_(length) {
    for (std::size_t i = 0; i < length_; ++i) folded_[i] = Folded(phrase_[i]);
  }

  std::size_t Size() const { return length_; }
  Unit Folded(Unit u) const { return fold_ != nullptr ? fold_[u] : u; }
  Unit FoldedAt(std::size_t k) const { return folded_[k]; }
  bool Exact() const { return fold_ == nullptr; }
  std::vector<std::uint32_t> Keys() const { return {folded_.begin(), folded_.end()}; }

  // The unit that the skip loop stops at, and a second one (Size() for none) that is tested
  // before the rest, being the least likely to fit by chance after the anchor.
  void SetAnchor(std::size_t anchor, std::size_t second) {
    anchor_ = anchor;
    second_ = second;
  }
  std::size_t Anchor() const { return anchor_; }

  // The occurrence whose anchor is at `hit`, if the units there hold it.
  Verdict Verify(const Unit* buf, std::size_t hit, std::size_t len, bool final, std::size_t& start,
                 std::size_t& end) const {
    if (hit < anchor_) return Verdict::NoMatch;  // would begin before the text
    const std::size_t c = hit - anchor_;
    const std::size_t avail = std::min(len - c, length_);
    // The skip loop looks at one byte of a unit: a wider anchor is checked whole.
    if constexpr (sizeof(Unit) > 1)
      if (Folded(buf[hit]) != folded_[anchor_]) return Verdict::NoMatch;
    if (second_ < avail && Folded(buf[c + second_]) != folded_[second_]) return Verdict::NoMatch;
    if (fold_ == nullptr) {
      if (std::memcmp(buf + c, phrase_, avail * sizeof(Unit)) != 0) return Verdict::NoMatch;
    } else {
      for (std::size_t i = 0; i < avail; ++i)
        if (fold_[buf[c + i]] != folded_[i]) return Verdict::NoMatch;
    }
    if (avail < length_) return final ? Verdict::NoMatch : Verdict::NeedMore;
    start = c;
    end = c + length_;
    return Verdict::Match;
  }

 private:
  const Unit* phrase_;
  std::size_t length_;
  const Unit* fold_;
  std::vector<Unit> folded_;
  std::size_t anchor_ = 0;
  std::size_t second_ = 0;
};

}  // namespace vindrel::scan
