// Phrase scanners: the byte-order-mark dispatch, block reading with look-ahead, and matching.
//
// Each encoding has a codec that knows how its units sit in the buffer, how to find the next
// place worth a closer look (a skip loop over the rarest part of the phrase), how to compare
// an occurrence and how to tell word characters on both sides of it. One block loop drives
// them all: it reads fixed blocks into one buffer, keeps the few units that a pending
// occurrence or the whole-word test still needs in front of the next block, and stops at the
// first accepted occurrence. Every place where the phrase could start is tried, so a partial
// match that breaks off never hides an occurrence inside it.
#include "engine/PhraseScanners.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/CharTables.h"
#include "engine/PairSearch.h"
#include "engine/Utf8Text.h"
#include "platform/Unicode.h"

namespace vindrel {

namespace {

using Byte = unsigned char;

enum class Verdict : std::uint8_t { NoMatch, Match, NeedMore };

void SeekBack(platform::FileReader& Stream, std::size_t Count) {
  if (!Stream.Seek(-static_cast<std::int64_t>(Count)))
    throw std::runtime_error("cannot move back in the file");
}

// ---- Byte frequencies ------------------------------------------------------------------------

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

constexpr std::array<std::uint16_t, 256> kByteFrequency = MakeByteFrequency();

// Above this share a byte is too common for memchr: the skip loop tests a table per byte.
constexpr std::uint32_t kMemchrLimit = 2500;

// ---- The skip loop ---------------------------------------------------------------------------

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
bool Cover(const ByteSet& set, CaseTest& test) {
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

// ---- UTF-8 text -----------------------------------------------------------------------------
// Decoding and the word tests live in engine/Utf8Text.h.

using namespace utf8text;

// Whole-word test after an occurrence that ends at e in UTF-8 text. The character after it is
// its first byte and, unless that is ASCII, every continuation byte that follows, 8 bytes at
// most; bytes past the data are read from the file one at a time and, when the character turns
// out to be a word character, given back so that the next block reads them again.
bool Utf8NextIsWord(Byte* buf, std::size_t e, std::size_t len, platform::FileReader& Stream) {
  std::size_t fromFile = 0;
  auto next = [&](std::size_t i, Byte& b) {
    if (i < len) {
      b = buf[i];
      return true;
    }
    if (Stream.ReadFull(buf + len + fromFile, 1) != 1) return false;
    b = buf[len + fromFile++];
    return true;
  };
  std::array<Byte, 8> ch{};
  std::size_t n = 0;
  Byte b = 0;
  if (!next(e, b)) return false;  // the end of the text
  ch[n++] = b;
  if (b >= 0x80) {
    while (n < ch.size() && next(e + n, b) && IsUtf8Continuation(b)) ch[n++] = b;
  }
  bool word = false;
  if (ch[0] < 0x80) {
    word = IsWordUnit(ch[0]);
  } else if (const int len8 = Utf8SequenceLength(ch[0]);
             len8 >= 2 && len8 <= 3 && static_cast<std::size_t>(len8) == n &&
             CheckUtf8Sequence(ch.data(), n, len8) == Utf8Sequence::Valid) {
    word = IsWordUnit(static_cast<char16_t>(Utf8CodePoint(ch.data(), len8)));
  }
  if (word && fromFile > 0) SeekBack(Stream, fromFile);
  return word;
}

// ---- The block loop --------------------------------------------------------------------------

// Drives a codec over the stream. `from` is the first place where the codec's skip loop has not
// looked yet; the units before it that the codec may still need (BackReach) and the units of a
// pending occurrence are moved to the front of the buffer before the next block is read after
// them.
template <class Codec>
bool RunScan(Codec& codec, platform::FileReader& Stream, TContentSearchOptions Options,
             std::size_t BlockSize) {
  using Unit = typename Codec::Unit;
  const bool found = (Options & csoNegate) == 0;
  const bool wholeWord = (Options & csoWholeWord) != 0;
  const std::size_t blockUnits = codec.BlockUnits(BlockSize);
  const std::size_t back = codec.BackReach();
  const std::size_t capacity = back + codec.ForwardReach() + blockUnits + Codec::kSlack;
  const auto storage = std::make_unique_for_overwrite<Unit[]>(capacity);
  Unit* const buf = storage.get();
  std::size_t len = 0;
  std::size_t from = 0;
  for (;;) {
    if (from > back) {
      const std::size_t drop = from - back;
      std::memmove(buf, buf + drop, (len - drop) * sizeof(Unit));
      len -= drop;
      from -= drop;
    }
    const std::size_t got = codec.Read(Stream, buf + len, blockUnits);
    // A short block ends the text: a read stops short only where the file ends, so asking once
    // more would only hear that again.
    const bool final = got < blockUnits;
    len += got;
    codec.Restart();
    while (from < len) {
      const std::size_t hit = codec.FindAnchor(buf, from, len);
      if (hit >= len) {
        from = len;
        break;
      }
      std::size_t start = 0, end = 0;
      const Verdict verdict = codec.Verify(buf, hit, len, final, start, end);
      if (verdict == Verdict::NeedMore) {
        from = hit;  // looked at again once the next block is in
        break;
      }
      from = hit + 1;
      if (verdict == Verdict::Match && (!wholeWord || (!codec.PrevIsWord(buf, start) &&
                                                       !codec.NextIsWord(buf, end, len, Stream))))
        return found;
    }
    if (final) return !found;
  }
}

// ---- 8-bit text, and UTF-8 text compared byte for byte -----------------------------------------

// One byte, one unit. Utf8 selects the UTF-8 whole-word rules (and is used only for a
// case-sensitive search with a phrase that is valid UTF-8, where equal bytes are equal
// characters and the first byte of the phrase always begins a character).
template <bool Utf8>
class ByteCodec {
 public:
  using Unit = Byte;
  static constexpr std::size_t kSlack = 8;

  ByteCodec(std::string_view phrase, const std::uint8_t* fold)
      : phrase_(reinterpret_cast<const Byte*>(phrase.data())), length_(phrase.size()), fold_(fold) {
    if (fold_ != nullptr) {
      folded_.resize(length_);
      for (std::size_t i = 0; i < length_; ++i) folded_[i] = fold_[phrase_[i]];
    }
    // Expected share of text bytes that fold to each value.
    std::array<std::uint32_t, 256> share{};
    for (int b = 0; b < 256; ++b) share[Folded(Byte(b))] += kByteFrequency[b];
    std::size_t best = 0, second = length_;
    for (std::size_t k = 1; k < length_; ++k) {
      const std::uint32_t s = share[Folded(phrase_[k])];
      if (s < share[Folded(phrase_[best])]) {
        second = best;
        best = k;
      } else if (second == length_ || s < share[Folded(phrase_[second])]) {
        second = k;
      }
    }
    anchor_ = best;
    second_ = second;
    ByteSet set;
    const Byte target = Folded(phrase_[anchor_]);
    for (int b = 0; b < 256; ++b)
      if (Folded(Byte(b)) == target) set.Add(Byte(b));
    skip_.Assign(set);
    if (second_ < length_) {
      ByteSet partner;
      const Byte other = Folded(phrase_[second_]);
      for (int b = 0; b < 256; ++b)
        if (Folded(Byte(b)) == other) partner.Add(Byte(b));
      skip_.AddPartner(partner,
                       static_cast<std::ptrdiff_t>(second_) - static_cast<std::ptrdiff_t>(anchor_));
    }
  }

  std::size_t BlockUnits(std::size_t blockBytes) const {
    return std::max<std::size_t>(1, blockBytes);
  }
  std::size_t BackReach() const { return anchor_ + (Utf8 ? 4 : 1); }
  std::size_t ForwardReach() const { return length_ + 1; }
  std::size_t Read(platform::FileReader& Stream, Byte* dst, std::size_t units) {
    return Stream.ReadFull(dst, units);
  }
  void Restart() { skip_.Restart(); }
  std::size_t FindAnchor(const Byte* buf, std::size_t from, std::size_t len) {
    return static_cast<std::size_t>(skip_.Find(buf + from, buf + len, buf) - buf);
  }

  Verdict Verify(const Byte* buf, std::size_t hit, std::size_t len, bool final, std::size_t& start,
                 std::size_t& end) const {
    if (hit < anchor_) return Verdict::NoMatch;  // would begin before the text
    const std::size_t c = hit - anchor_;
    const std::size_t avail = std::min(len - c, length_);
    if (second_ < avail && Folded(buf[c + second_]) != Folded(phrase_[second_]))
      return Verdict::NoMatch;
    if (fold_ == nullptr) {
      if (std::memcmp(buf + c, phrase_, avail) != 0) return Verdict::NoMatch;
    } else {
      for (std::size_t i = 0; i < avail; ++i)
        if (fold_[buf[c + i]] != folded_[i]) return Verdict::NoMatch;
    }
    if (avail < length_) return final ? Verdict::NoMatch : Verdict::NeedMore;
    start = c;
    end = c + length_;
    return Verdict::Match;
  }

  bool PrevIsWord(const Byte* buf, std::size_t c) const {
    if constexpr (Utf8) {
      return Utf8PrevIsWord(buf, c);
    } else {
      return c > 0 && CharTables().AnsiNonWordChars[buf[c - 1]] == 0;
    }
  }

  bool NextIsWord(Byte* buf, std::size_t e, std::size_t len, platform::FileReader& Stream) const {
    if constexpr (Utf8) {
      return Utf8NextIsWord(buf, e, len, Stream);
    } else {
      if (e < len) return CharTables().AnsiNonWordChars[buf[e]] == 0;
      // The block ends with the occurrence: one byte more from the file.
      if (Stream.ReadFull(buf + len, 1) != 1) return false;
      const bool word = CharTables().AnsiNonWordChars[buf[len]] == 0;
      if (word) SeekBack(Stream, 1);
      return word;
    }
  }

 private:
  Byte Folded(Byte b) const { return fold_ != nullptr ? fold_[b] : b; }

  const Byte* phrase_;
  std::size_t length_;
  const std::uint8_t* fold_;
  std::vector<Byte> folded_;
  std::size_t anchor_ = 0;
  std::size_t second_ = 0;  // a second unit checked first, or length_ when there is none
  SkipLoop skip_;
};

// ---- UTF-16 text -----------------------------------------------------------------------------

class WideCodec {
 public:
  using Unit = char16_t;
  static constexpr std::size_t kSlack = 4;

  WideCodec(std::u16string_view phrase, const char16_t* fold, bool bigEndian)
      : phrase_(phrase),
        fold_(fold),
        swap_(bigEndian != (std::endian::native == std::endian::big)) {
    folded_.resize(phrase_.size());
    for (std::size_t i = 0; i < phrase_.size(); ++i) folded_[i] = Folded(phrase_[i]);
    // The skip loop looks for one byte of the rarest unit: whichever of its two bytes (in
    // memory order) is rarer, over every unit that folds like it. Zero bytes are everywhere in
    // UTF-16 text of the Latin script.
    auto weight = [](Byte b) -> std::uint32_t { return b == 0 ? 40000 : kByteFrequency[b]; };
    auto setOf = [&](std::size_t k, std::size_t part) {
      ByteSet set;
      ForEachMember(k, [&](char16_t m) { set.Add(ByteOf(m, part), weight(ByteOf(m, part))); });
      return set;
    };
    std::vector<std::uint32_t> score(phrase_.size());
    for (std::size_t k = 0; k < phrase_.size(); ++k) {
      score[k] = std::min(setOf(k, 0).Score(), setOf(k, 1).Score());
      if (score[k] < score[anchor_]) anchor_ = k;
    }
    const ByteSet low = setOf(anchor_, 0), high = setOf(anchor_, 1);
    part_ = high.Score() < low.Score() ? 1 : 0;
    skip_.Assign(part_ == 1 ? high : low);
    second_ = phrase_.size();
    for (std::size_t k = 0; k < phrase_.size(); ++k)
      if (k != anchor_ && (second_ == phrase_.size() || score[k] < score[second_])) second_ = k;
    if (second_ < phrase_.size()) {
      const ByteSet partLow = setOf(second_, 0), partHigh = setOf(second_, 1);
      const std::size_t part = partHigh.Score() < partLow.Score() ? 1 : 0;
      skip_.AddPartner(
          part == 1 ? partHigh : partLow,
          2 * (static_cast<std::ptrdiff_t>(second_) - static_cast<std::ptrdiff_t>(anchor_)) +
              static_cast<std::ptrdiff_t>(part) - static_cast<std::ptrdiff_t>(part_));
    }
  }

  std::size_t BlockUnits(std::size_t blockBytes) const {
    return std::max<std::size_t>(1, blockBytes / 2);
  }
  std::size_t BackReach() const { return anchor_ + 1; }
  std::size_t ForwardReach() const { return phrase_.size() + 1; }

  // An odd last byte of a read is not part of the text.
  std::size_t Read(platform::FileReader& Stream, char16_t* dst, std::size_t units) {
    // Whole blocks: only the file's own odd last byte is ever left over, and dropped.
    const std::size_t count = Stream.ReadFull(dst, units * 2) / 2;
    if (swap_) {
      // Fixed-size runs, so that the compiler swaps a vector at a time.
      constexpr std::size_t kRun = 64;
      std::size_t i = 0;
      for (; i + kRun <= count; i += kRun)
        for (std::size_t k = 0; k < kRun; ++k) dst[i + k] = Swapped(dst[i + k]);
      for (; i < count; ++i) dst[i] = Swapped(dst[i]);
    }
    return count;
  }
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
    if (hit < anchor_) return Verdict::NoMatch;
    const std::size_t c = hit - anchor_;
    const std::size_t length = phrase_.size();
    const std::size_t avail = std::min(len - c, length);
    if (Folded(buf[hit]) != folded_[anchor_]) return Verdict::NoMatch;
    if (second_ < avail && Folded(buf[c + second_]) != folded_[second_]) return Verdict::NoMatch;
    if (fold_ == nullptr) {
      if (std::memcmp(buf + c, phrase_.data(), avail * sizeof(char16_t)) != 0)
        return Verdict::NoMatch;
    } else {
      for (std::size_t i = 0; i < avail; ++i)
        if (fold_[buf[c + i]] != folded_[i]) return Verdict::NoMatch;
    }
    if (avail < length) return final ? Verdict::NoMatch : Verdict::NeedMore;
    start = c;
    end = c + length;
    return Verdict::Match;
  }

  bool PrevIsWord(const char16_t* buf, std::size_t c) const {
    return c > 0 && IsWordUnit(buf[c - 1]);
  }

  bool NextIsWord(char16_t* buf, std::size_t e, std::size_t len,
                  platform::FileReader& Stream) const {
    if (e < len) return IsWordUnit(buf[e]);
    // The block ends with the occurrence: one unit more from the file; a single byte is the
    // odd end of the text.
    if (Stream.ReadFull(buf + len, 2) != 2) return false;
    const char16_t next = swap_ ? Swapped(buf[len]) : buf[len];
    const bool word = IsWordUnit(next);
    if (word) SeekBack(Stream, 2);
    return word;
  }

 private:
  static char16_t Swapped(char16_t u) { return static_cast<char16_t>((u >> 8) | (u << 8)); }
  char16_t Folded(char16_t u) const { return fold_ != nullptr ? fold_[u] : u; }
  // Byte `part` of a unit as it lies in memory.
  static Byte ByteOf(char16_t u, std::size_t part) {
    const bool low = (part == 0) == (std::endian::native == std::endian::little);
    return static_cast<Byte>(low ? u & 0xFF : u >> 8);
  }
  template <class F>
  void ForEachMember(std::size_t k, F&& f) const {
    if (fold_ == nullptr) {
      f(phrase_[k]);
      return;
    }
    for (const char16_t m : FoldClasses::Get().Of(folded_[k])) f(m);
  }

  std::u16string_view phrase_;
  const char16_t* fold_;
  bool swap_;
  std::u16string folded_;
  std::size_t anchor_ = 0;
  std::size_t part_ = 0;
  std::size_t second_ = 0;
  SkipLoop skip_;
};

// ---- UTF-8 text compared character by character ------------------------------------------------

// Case-insensitive UTF-8 (and a case-sensitive phrase that is not valid UTF-8 itself): the text
// is decoded into characters only around the places the skip loop stops at, and whole
// characters are compared through WideLowerMap. A character of the text may be longer or
// shorter in bytes than the phrase's (the Kelvin sign folds to 'k'), so an occurrence is
// checked backwards and forwards from the character found.
class Utf8CharCodec {
 public:
  using Unit = Byte;
  static constexpr std::size_t kSlack = 8;

  Utf8CharCodec(std::string_view phrase, bool caseSensitive) : caseSensitive_(caseSensitive) {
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

  std::size_t BlockUnits(std::size_t blockBytes) const {
    return std::max<std::size_t>(1, blockBytes);
  }
  std::size_t BackReach() const { return before_ + 4; }
  std::size_t ForwardReach() const { return after_ + 8; }
  std::size_t Read(platform::FileReader& Stream, Byte* dst, std::size_t units) {
    return Stream.ReadFull(dst, units);
  }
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
    if (IsUtf8Continuation(buf[hit])) {
      switch (StrayByteAt(buf, hit, len, final)) {
        case Tri::No:
          return Verdict::NoMatch;
        case Tri::NeedMore:
          return Verdict::NeedMore;
        case Tri::Yes:
          break;
      }
    }
    Char ch;
    if (!DecodeAt(buf + hit, len - hit, final, ch)) return Verdict::NeedMore;
    if (!Same(ch, chars_[anchor_])) return Verdict::NoMatch;
    std::size_t p = hit + ch.bytes;
    std::size_t q = hit;
    for (std::size_t k = anchor_; k-- > 0;) {
      if (q == 0) return Verdict::NoMatch;  // the text begins inside the phrase
      std::size_t before = 0;
      DecodeBefore(buf, q, ch, before);
      if (!Same(ch, chars_[k])) return Verdict::NoMatch;
      q = before;
    }
    for (std::size_t k = anchor_ + 1; k < chars_.size(); ++k) {
      if (p >= len) return final ? Verdict::NoMatch : Verdict::NeedMore;
      if (!DecodeAt(buf + p, len - p, final, ch)) return Verdict::NeedMore;
      if (!Same(ch, chars_[k])) return Verdict::NoMatch;
      p += ch.bytes;
    }
    start = q;
    end = p;
    return Verdict::Match;
  }

  bool PrevIsWord(const Byte* buf, std::size_t c) const { return Utf8PrevIsWord(buf, c); }
  bool NextIsWord(Byte* buf, std::size_t e, std::size_t len, platform::FileReader& Stream) const {
    return Utf8NextIsWord(buf, e, len, Stream);
  }

 private:
  static constexpr std::size_t kNone = SIZE_MAX;
  struct PhraseChar {
    Char ch;        // folded unless the search is case-sensitive
    ByteSet first;  // first bytes of every character of the text that can stand for it
    std::uint8_t maxBytes = 0;
    bool uniform = true;  // every such character has the same length in bytes
  };

  bool Same(const Char& text, const PhraseChar& pc) const {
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

bool IsValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const Byte*>(s.data());
  for (std::size_t i = 0; i < s.size();) {
    const int n = Utf8SequenceLength(p[i]);
    if (n == 0) return false;
    if (n > 1 && CheckUtf8Sequence(p + i, s.size() - i, n) != Utf8Sequence::Valid) return false;
    i += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool ScanAnsiStream(platform::FileReader& Stream, std::string_view Phrase,
                    TContentSearchOptions Options, std::size_t BlockSize) {
  if (Phrase.empty()) return (Options & csoNegate) == 0;
  const auto& tables = CharTables();
  ByteCodec<false> codec(Phrase, (Options & csoCaseSensitive) ? nullptr : tables.AnsiLowerMap);
  return RunScan(codec, Stream, Options, BlockSize);
}

bool ScanWideStream(platform::FileReader& Stream, std::u16string_view Phrase,
                    TContentSearchOptions Options, bool BigEndian, std::size_t BlockSize) {
  if (Phrase.empty()) return (Options & csoNegate) == 0;
  const auto& tables = CharTables();
  WideCodec codec(Phrase, (Options & csoCaseSensitive) ? nullptr : tables.WideLowerMap, BigEndian);
  return RunScan(codec, Stream, Options, BlockSize);
}

bool ScanUtf8Stream(platform::FileReader& Stream, std::string_view Phrase,
                    TContentSearchOptions Options, std::size_t BlockSize) {
  if (Phrase.empty()) return (Options & csoNegate) == 0;
  const bool caseSensitive = (Options & csoCaseSensitive) != 0;
  if (caseSensitive && IsValidUtf8(Phrase)) {
    ByteCodec<true> codec(Phrase, nullptr);
    return RunScan(codec, Stream, Options, BlockSize);
  }
  Utf8CharCodec codec(Phrase, caseSensitive);
  return RunScan(codec, Stream, Options, BlockSize);
}

bool StreamContainsPhrase(platform::FileReader& Stream, const TStringVariants& Variants,
                          TContentSearchOptions Options, std::size_t BlockSize) {
  std::array<Byte, 3> mark{};
  std::size_t n = Stream.ReadFull(mark.data(), 2);
  if (n == 2 && mark[0] == 0xFF && mark[1] == 0xFE)
    return ScanWideStream(Stream, Variants.Unicode, Options, false, BlockSize);
  if (n == 2 && mark[0] == 0xFE && mark[1] == 0xFF)
    return ScanWideStream(Stream, Variants.Unicode, Options, true, BlockSize);
  if (n == 2 && mark[0] == 0xEF && mark[1] == 0xBB) {
    n += Stream.ReadFull(mark.data() + 2, 1);
    if (n == 3 && mark[2] == 0xBF) return ScanUtf8Stream(Stream, Variants.Utf8, Options, BlockSize);
  }
  // No mark (or an incomplete one): the whole file is text in the 8-bit code page.
  if (n > 0) SeekBack(Stream, n);
  if (CharTables().AnsiIsUtf8) return ScanUtf8Stream(Stream, Variants.Utf8, Options, BlockSize);
  if (!Variants.AnsiHeld) return (Options & csoNegate) != 0;  // no 8-bit form: never found
  return ScanAnsiStream(Stream, Variants.Ansi, Options, BlockSize);
}

bool FileContainsPhrase(platform::FileSystem& Files, std::u16string_view FileName,
                        const TStringVariants& Variants, TContentSearchOptions Options,
                        const TReadLimits& Limits) {
  int error = 0;
  const auto reader = Files.OpenContent(FileName, error);
  if (!reader) throw TContentUnreadable(error);
  TBoundedReader bounded(*reader, Limits);
  const bool verdict = StreamContainsPhrase(bounded, Variants, Options);
  // A failed read ends the content early: an occurrence found before it stands, but "the
  // phrase does not occur" is then unknown.
  const bool occurs = verdict != ((Options & csoNegate) != 0);
  if (!occurs && reader->Error() != 0) throw TContentUnreadable(reader->Error());
  return verdict;
}

}  // namespace vindrel
