// The phrase scanners' codec for UTF-16 text: one unit is one character, folded through
// WideLowerMap. The block loop has already turned the units to the machine's byte order.
#pragma once

#include <algorithm>
#include <bit>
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

class WideCodec {
 public:
  using Unit = char16_t;

  WideCodec(std::u16string_view phrase, const char16_t* fold)
      : phrase_(phrase.data(), phrase.size(), fold) {
    const std::size_t length = phrase_.Size();
    // The skip loop looks for one byte of the rarest unit: whichever of its two bytes (in
    // memory order) is rarer, over every unit that folds like it. Zero bytes are everywhere in
    // UTF-16 text of the Latin script.
    auto weight = [](Byte b) -> std::uint32_t { return b == 0 ? 40000 : kByteFrequency[b]; };
    auto setOf = [&](std::size_t k, std::size_t part) {
      ByteSet set;
      ForEachMember(k, [&](char16_t m) { set.Add(ByteOf(m, part), weight(ByteOf(m, part))); });
      return set;
    };
    std::vector<std::uint32_t> score(length);
    std::size_t anchor = 0;
    for (std::size_t k = 0; k < length; ++k) {
      score[k] = std::min(setOf(k, 0).Score(), setOf(k, 1).Score());
      if (score[k] < score[anchor]) anchor = k;
    }
    const ByteSet low = setOf(anchor, 0), high = setOf(anchor, 1);
    part_ = high.Score() < low.Score() ? 1 : 0;
    skip_.Assign(part_ == 1 ? high : low);
    std::size_t second = length;
    for (std::size_t k = 0; k < length; ++k)
      if (k != anchor && (second == length || score[k] < score[second])) second = k;
    phrase_.SetAnchor(anchor, second);
    if (second < length) {
      const ByteSet partLow = setOf(second, 0), partHigh = setOf(second, 1);
      const std::size_t part = partHigh.Score() < partLow.Score() ? 1 : 0;
      skip_.AddPartner(
          part == 1 ? partHigh : partLow,
          2 * (static_cast<std::ptrdiff_t>(second) - static_cast<std::ptrdiff_t>(anchor)) +
              static_cast<std::ptrdiff_t>(part) - static_cast<std::ptrdiff_t>(part_));
    }
  }

  std::size_t BackReach() const { return phrase_.Anchor() + 1; }
  std::size_t ForwardReach() const { return phrase_.Size() + 1; }
  void Restart() { skip_.Restart(); }

  std::size_t FindAnchor(const char16_t* buf, std::size_t from, std::size_t len) {
    const auto* bytes = reinterpret_cast<const Byte*>(buf);
    const Byte* p = bytes + 2 * from;
    const Byte* end = bytes + 2 * len;
    for (;;) {
      const Byte* hit = skip_.Find(p, end, bytes);
      if (hit == end) return len;
      const auto offset = static_cast<std::size_t>(hit - bytes);
      if ((offset & 1) == part_) return offset / 2;
      p = hit + 1;
    }
  }

  Verdict Verify(const char16_t* buf, std::size_t hit, std::size_t len, bool final,
                 std::size_t& start, std::size_t& end) const {
    return phrase_.Verify(buf, hit, len, final, start, end);
  }

  std::size_t LeadReach() const { return phrase_.Anchor(); }
  std::size_t Span() const { return phrase_.Size(); }
  std::vector<std::uint32_t> PhraseKeys() const { return phrase_.Keys(); }
  std::size_t CharAt(const char16_t* buf, std::size_t p, std::size_t, bool,
                     std::uint32_t& key) const {
    key = phrase_.Folded(buf[p]);
    return 1;
  }
  static std::size_t CharStart(const char16_t*, std::size_t p) { return p; }

  static bool PrevIsWord(const char16_t* buf, std::size_t c, std::size_t) {
    return c > 0 && utf8text::IsWordUnit(buf[c - 1]);
  }

  static std::optional<bool> NextIsWord(const char16_t* buf, std::size_t e, std::size_t len,
                                        bool final) {
    if (e < len) return utf8text::IsWordUnit(buf[e]);
    if (final) return false;  // the end of the text
    return std::nullopt;
  }

 private:
  // Byte `part` of a unit as it lies in memory.
  static Byte ByteOf(char16_t u, std::size_t part) {
    const bool low = (part == 0) == (std::endian::native == std::endian::little);
    return static_cast<Byte>(low ? u & 0xFF : u >> 8);
  }
  template <class F>
  void ForEachMember(std::size_t k, F&& f) const {
    if (phrase_.Exact()) {
      f(phrase_.FoldedAt(k));
      return;
    }
    for (const char16_t m : FoldClasses::Get().Of(phrase_.FoldedAt(k))) f(m);
  }

  FoldedPhrase<char16_t> phrase_;
  std::size_t part_ = 0;
  SkipLoop skip_;
};

}  // namespace vindrel::scan
