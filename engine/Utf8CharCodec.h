// The phrase scanners' codec for UTF-8 text compared character by character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/BlockLoop.h"
#include "engine/CharTables.h"
#include "engine/SkipLoop.h"
#include "engine/Utf8Text.h"

namespace vindrel::scan {

// Case-insensitive UTF-8 (and a case-sensitive phrase that is not valid UTF-8 itself): the text
// is decoded into characters only around the places the skip loop stops at, and whole
// characters are compared through WideLowerMap. A character of the text may be longer or
// shorter in bytes than the phrase's (the Kelvin sign folds to 'k'), so an occurrence is
// checked backwards and forwards from the character found.
class Utf8CharCodec {
 public:
  using Unit = Byte;

  Utf8CharCodec(std::string_view phrase, bool caseSensitive);

  std::size_t BackReach() const { return before_ + 4; }
  std::size_t ForwardReach() const { return after_ + 8; }
  void Restart() { skip_.Restart(); }
  std::size_t FindAnchor(const Byte* buf, std::size_t from, std::size_t len) {
    return static_cast<std::size_t>(skip_.Find(buf + from, buf + len, buf) - buf);
  }

  Verdict Verify(const Byte* buf, std::size_t hit, std::size_t len, bool final, std::size_t& start,
                 std::size_t& end) const {
    if (second_ != kNone) {
      const auto at = static_cast<std::ptrdiff_t>(hit) + secondOffset_;
      if (at >= 0 && static_cast<std::size_t>(at) < len && !chars_[second_].first.Has(buf[at]))
        return Verdict::NoMatch;
    }
    if (utf8text::IsUtf8Continuation(buf[hit])) {
      switch (utf8text::StrayByteAt(buf, hit, len, final)) {
        case utf8text::Tri::No:
          return Verdict::NoMatch;
        case utf8text::Tri::NeedMore:
          return Verdict::NeedMore;
        case utf8text::Tri::Yes:
          break;
      }
    }
    utf8text::Char ch;
    if (!utf8text::DecodeAt(buf + hit, len - hit, final, ch)) return Verdict::NeedMore;
    if (!Same(ch, chars_[anchor_])) return Verdict::NoMatch;
    std::size_t p = hit + ch.bytes;
    std::size_t q = hit;
    for (std::size_t k = anchor_; k-- > 0;) {
      if (q == 0) return Verdict::NoMatch;  // the text begins inside the phrase
      std::size_t before = 0;
      utf8text::DecodeBefore(buf, q, ch, before);
      if (!Same(ch, chars_[k])) return Verdict::NoMatch;
      q = before;
    }
    for (std::size_t k = anchor_ + 1; k < chars_.size(); ++k) {
      if (p >= len) return final ? Verdict::NoMatch : Verdict::NeedMore;
      if (!utf8text::DecodeAt(buf + p, len - p, final, ch)) return Verdict::NeedMore;
      if (!Same(ch, chars_[k])) return Verdict::NoMatch;
      p += ch.bytes;
    }
    start = q;
    end = p;
    return Verdict::Match;
  }

  bool PrevIsWord(const Byte* buf, std::size_t c) const { return utf8text::Utf8PrevIsWord(buf, c); }
  std::optional<bool> NextIsWord(const Byte* buf, std::size_t e, std::size_t len,
                                 bool final) const {
    return utf8text::Utf8NextIsWord(buf, e, len, final);
  }

 private:
  static constexpr std::size_t kNone = SIZE_MAX;
  struct PhraseChar {
    utf8text::Char ch;  // folded unless the search is case-sensitive
    ByteSet first;      // first bytes of every character of the text that can stand for it
    std::uint8_t maxBytes = 0;
    bool uniform = true;  // every such character has the same length in bytes
  };

  bool Same(const utf8text::Char& text, const PhraseChar& pc) const {
    if (text.units != pc.ch.units) return false;
    if (text.units == 2) return text.u == pc.ch.u;
    return (caseSensitive_ ? text.u[0] : CharTables().WideLowerMap[text.u[0]]) == pc.ch.u[0];
  }

  std::vector<PhraseChar> chars_;
  bool caseSensitive_ = false;
  std::size_t anchor_ = 0;
  std::size_t second_ = kNone;
  std::ptrdiff_t secondOffset_ = 0;
  std::size_t before_ = 0, after_ = 0;
  SkipLoop skip_;
};

}  // namespace vindrel::scan
