// The phrase scanners' codec for UTF-8 text compared character by character.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/BlockLoop.h"
#include "engine/CharTables.h"
#include "engine/SkipLoop.h"
#include "engine/Utf8Text.h"
#include "platform/Unicode.h"

namespace vindrel::scan {

// Case-insensitive UTF-8 (and a case-sensitive phrase that is not valid UTF-8 itself): the text
// is decoded into characters only around the places the skip loop stops at, and whole
// characters are compared through WideLowerMap. A character of the text may be longer or
// shorter in bytes than the phrase's (the Kelvin sign folds to 'k'), so an occurrence is
// checked backwards and forwards from the character found.
class Utf8CharCodec {
 public:
  using Unit = Byte;

  Utf8CharCodec(std::string_view phrase, bool caseSensitive) : caseSensitive_(caseSensitive) {
    const char16_t* lower = CharTables().WideLowerMap;
    const auto* s = reinterpret_cast<const Byte*>(phrase.data());
    for (std::size_t i = 0; i < phrase.size();) {
      utf8text::Char ch;
      utf8text::DecodeAt(s + i, phrase.size() - i, true, ch);
      PhraseChar pc;
      pc.ch = ch;
      if (ch.units == 1 && !caseSensitive) pc.ch.u[0] = lower[ch.u[0]];
      const bool surrogate = platform::IsSurrogate(ch.u[0]);
      if (ch.units == 2) {  // outside the Basic Multilingual Plane: these very four bytes
        pc.first.Add(s[i]);
        pc.maxBytes = 4;
      } else if (surrogate || caseSensitive) {  // a stray byte, or an exact comparison
        pc.first.Add(s[i]);
        pc.maxBytes = ch.bytes;
      } else {
        for (const char16_t m : FoldClasses::Get().Of(pc.ch.u[0])) {
          if (platform::IsSurrogate(m)) continue;
          std::array<char, 4> form{};
          const auto bytes = static_cast<std::uint8_t>(platform::EncodeUtf8(m, form.data()));
          pc.first.Add(static_cast<Byte>(form[0]));
          if (pc.maxBytes != 0 && pc.maxBytes != bytes) pc.uniform = false;
          pc.maxBytes = std::max(pc.maxBytes, bytes);
        }
      }
      chars_.push_back(pc);
      i += ch.bytes;
    }
    // The anchor and a second character at a fixed distance in bytes from it, which the skip
    // loop looks for together and Verify tests first: the pair least likely to meet by chance
    // (the product of their first bytes' shares, per 100,000 each). A character of varying
    // length between them leaves the distance open; a set of first bytes that the vector test
    // cannot tell is looked for alone.
    std::uint64_t best = UINT64_MAX;
    for (std::size_t a = 0; a < chars_.size(); ++a) {
      const std::uint64_t share = chars_[a].first.Score();
      CaseTest test;
      const bool pairs = Cover(chars_[a].first, test);
      auto consider = [&](std::size_t k, std::ptrdiff_t offset) {
        if (!pairs || !Cover(chars_[k].first, test)) return;
        if (const std::uint64_t both = share * chars_[k].first.Score(); both < best) {
          best = both;
          anchor_ = a;
          second_ = k;
          secondOffset_ = offset;
        }
      };
      if (share * 100000 < best) {
        best = share * 100000;
        anchor_ = a;
        second_ = kNone;
      }
      std::ptrdiff_t offset = 0;
      for (std::size_t k = a; k < chars_.size() && (k == a || chars_[k - 1].uniform); ++k) {
        if (k != a) consider(k, offset);
        offset += chars_[k].maxBytes;
      }
      offset = 0;
      for (std::size_t k = a; k-- > 0 && chars_[k].uniform;) {
        offset -= chars_[k].maxBytes;
        consider(k, offset);
      }
    }
    skip_.Assign(chars_[anchor_].first);
    if (second_ != kNone) skip_.AddPartner(chars_[second_].first, secondOffset_);
    for (std::size_t k = 0; k < chars_.size(); ++k)
      (k < anchor_ ? before_ : after_) += chars_[k].maxBytes;
  }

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

  std::size_t LeadReach() const { return before_; }
  std::size_t Span() const { return before_ + after_; }
  std::vector<std::uint32_t> PhraseKeys() const {
    std::vector<std::uint32_t> keys;
    keys.reserve(chars_.size());
    for (const PhraseChar& pc : chars_) keys.push_back(KeyOf(pc.ch, pc.ch.u[0]));
    return keys;
  }
  std::size_t CharAt(const Byte* buf, std::size_t p, std::size_t len, bool final,
                     std::uint32_t& key) const {
    utf8text::Char ch;
    if (!utf8text::DecodeAt(buf + p, len - p, final, ch)) return 0;
    key = KeyOf(ch, caseSensitive_ ? ch.u[0] : CharTables().WideLowerMap[ch.u[0]]);
    return ch.bytes;
  }
  // A lead byte or ASCII always begins a character; a continuation byte continues the lead
  // byte up to three places before it, if any, and is a stray byte of its own otherwise.
  static std::size_t CharStart(const Byte* buf, std::size_t p) {
    for (std::size_t back = 0; back <= 3 && back <= p; ++back)
      if (!utf8text::IsUtf8Continuation(buf[p - back])) return p - back;
    return p;
  }

  static bool PrevIsWord(const Byte* buf, std::size_t c, std::size_t) {
    return utf8text::Utf8PrevIsWord(buf, c);
  }
  static std::optional<bool> NextIsWord(const Byte* buf, std::size_t e, std::size_t len,
                                        bool final) {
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

  // A character as the automaton compares it, as Same does: one unit by its (folded) value
  // `unit`, a pair of units by its code point, beyond every unit's value.
  static std::uint32_t KeyOf(const utf8text::Char& ch, char16_t unit) {
    if (ch.units == 2)
      return 0x10000u + ((std::uint32_t(ch.u[0]) - 0xD800u) << 10) +
             (std::uint32_t(ch.u[1]) - 0xDC00u);
    return unit;
  }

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
