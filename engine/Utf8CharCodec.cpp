// Choosing the UTF-8 codec's anchor and the partner that the skip loop looks for with it.
#include "engine/Utf8CharCodec.h"

#include <algorithm>
#include <array>

#include "platform/Unicode.h"

namespace vindrel::scan {

using namespace utf8text;

Utf8CharCodec::Utf8CharCodec(std::string_view phrase, bool caseSensitive)
    : caseSensitive_(caseSensitive) {
  const char16_t* lower = CharTables().WideLowerMap;
  const auto* s = reinterpret_cast<const Byte*>(phrase.data());
  for (std::size_t i = 0; i < phrase.size();) {
    Char ch;
    DecodeAt(s + i, phrase.size() - i, true, ch);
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

}  // namespace vindrel::scan
