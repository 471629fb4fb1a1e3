// The phrase scanners' codec for 8-bit text, and for UTF-8 text compared byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/BlockLoop.h"
#include "engine/CharTables.h"
#include "engine/FoldedPhrase.h"
#include "engine/SkipLoop.h"
#include "engine/Utf8Text.h"

namespace vindrel::scan {

// One byte, one unit. Utf8 selects the UTF-8 whole-word rules (and is used only for a
// case-sensitive search with a phrase that is valid UTF-8, where equal bytes are equal
// characters and the first byte of the phrase always begins a character).
template <bool Utf8>
class ByteCodec {
 public:
  using Unit = Byte;

  ByteCodec(std::string_view phrase, const std::uint8_t* fold)
      : phrase_(reinterpret_cast<const Byte*>(phrase.data()), phrase.size(), fold) {
    const std::size_t length = phrase_.Size();
    // Expected share of text bytes that fold to each value.
    std::array<std::uint32_t, 256> share{};
    for (int b = 0; b < 256; ++b) share[phrase_.Folded(Byte(b))] += kByteFrequency[b];
    std::size_t best = 0, second = length;
    for (std::size_t k = 1; k < length; ++k) {
      const std::uint32_t s = share[phrase_.FoldedAt(k)];
      if (s < share[phrase_.FoldedAt(best)]) {
        second = best;
        best = k;
      } else if (second == length || s < share[phrase_.FoldedAt(second)]) {
        second = k;
      }
    }
    phrase_.SetAnchor(best, second);
    skip_.Assign(FoldingTo(phrase_.FoldedAt(best)));
    if (second < length)
      skip_.AddPartner(FoldingTo(phrase_.FoldedAt(second)),
                       static_cast<std::ptrdiff_t>(second) - static_cast<std::ptrdiff_t>(best));
  }

  std::size_t BackReach() const { return phrase_.Anchor() + (Utf8 ? 4 : 1); }
  std::size_t ForwardReach() const { return phrase_.Size() + 1; }
  void Restart() { skip_.Restart(); }
  std::size_t FindAnchor(const Byte* buf, std::size_t from, std::size_t len) {
    return static_cast<std::size_t>(skip_.Find(buf + from, buf + len, buf) - buf);
  }

  Verdict Verify(const Byte* buf, std::size_t hit, std::size_t len, bool final, std::size_t& start,
                 std::size_t& end) const {
    return phrase_.Verify(buf, hit, len, final, start, end);
  }

  std::size_t LeadReach() const { return phrase_.Anchor(); }
  std::size_t Span() const { return phrase_.Size(); }
  std::vector<std::uint32_t> PhraseKeys() const { return phrase_.Keys(); }
  std::size_t CharAt(const Byte* buf, std::size_t p, std::size_t, bool, std::uint32_t& key) const {
    key = phrase_.Folded(buf[p]);
    return 1;
  }
  // Bytes are compared as bytes: where the phrase is UTF-8, its first byte begins a character
  // wherever it stands, so any place will do.
  static std::size_t CharStart(const Byte*, std::size_t p) { return p; }

  static bool PrevIsWord(const Byte* buf, std::size_t c, std::size_t) {
    if constexpr (Utf8) {
      return utf8text::Utf8PrevIsWord(buf, c);
    } else {
      return c > 0 && CharTables().AnsiNonWordChars[buf[c - 1]] == 0;
    }
  }

  static std::optional<bool> NextIsWord(const Byte* buf, std::size_t e, std::size_t len,
                                        bool final) {
    if constexpr (Utf8) {
      return utf8text::Utf8NextIsWord(buf, e, len, final);
    } else {
      if (e < len) return CharTables().AnsiNonWordChars[buf[e]] == 0;
      if (final) return false;  // the end of the text
      return std::nullopt;
    }
  }

 private:
  // Every byte that folds to `target`.
  ByteSet FoldingTo(Byte target) const {
    ByteSet set;
    for (int b = 0; b < 256; ++b)
      if (phrase_.Folded(Byte(b)) == target) set.Add(Byte(b));
    return set;
  }

  FoldedPhrase<Byte> phrase_;
  SkipLoop skip_;
};

}  // namespace vindrel::scan
