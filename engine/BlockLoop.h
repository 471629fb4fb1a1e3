// The block loop that drives every phrase scanner's codec over a file: it reads the text in
// fixed blocks of units, carries the units that a pending occurrence straddles into the next
// block, reads past a block the few units that a whole-word test needs and gives them back,
// and stops at the first accepted occurrence.
//
// A codec sees only whole units in the machine's byte order, in one buffer (ScanCodec below);
// `final` tells it that the text ends where the data does.
//
// Confirming each place the skip loop stops at costs up to the phrase's length, so a phrase
// that nearly fits everywhere (a run of one letter in a run of that letter) would make the scan
// quadratic. The loop therefore counts that work, and once it outgrows the text read, goes on
// in linear mode: the codec's characters, folded, pass one by one through the phrase's
// automaton (engine/PhraseAutomaton.h), which still reports every occurrence.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/ContentCriteria.h"
#include "engine/PhraseAutomaton.h"
#include "platform/FileSystem.h"

namespace vindrel::scan {

enum class Verdict : std::uint8_t { NoMatch, Match, NeedMore };

// What the block loop asks of every codec: linear mode. `buf` holds `len` units. NextIsWord
// answers nothing when the units past `len` decide, and the loop reads those units for it.
template <class C>
concept CharCodec = requires(const C& cc, const typename C::Unit* buf, std::size_t i, bool final,
                             std::uint32_t& key) {
  // Units before the first place not looked at yet that Verify and PrevIsWord may read.
  { cc.BackReach() } -> std::same_as<std::size_t>;
  // The most units from a place that waits for the next block to the end of the data.
  { cc.ForwardReach() } -> std::same_as<std::size_t>;
  // The most units an occurrence spans.
  { cc.Span() } -> std::same_as<std::size_t>;
  // The phrase's characters as CharAt folds them.
  { cc.PhraseKeys() } -> std::same_as<std::vector<std::uint32_t>>;
  // The character at `i`, which begins one: its length in units and, in `key`, its folded
  // form; 0 when it runs past `len` and more text may follow.
  { cc.CharAt(buf, i, i, final, key) } -> std::same_as<std::size_t>;
  // Whether a word character ends right before `start`. The second place is where that
  // character begins when the loop knows it (linear mode), else `start` itself: so for the
  // first character that linear mode read, which for a codec without a candidate search is
  // where the text begins.
  { cc.PrevIsWord(buf, i, i) } -> std::same_as<bool>;
  // Whether a word character begins at `end`; empty when that takes units past `len`.
  { C::NextIsWord(buf, i, i, final) } -> std::same_as<std::optional<bool>>;
};

// A codec with a candidate search, which linear mode takes over from only once confirming
// candidates costs too much. `hit` is where FindAnchor stopped; Verify answers NeedMore when
// the units past `len` decide, and the place is tried again once the next block is in. A codec
// without one (whose characters are known only from the start of the text) runs in linear
// mode from the first unit.
template <class C>
concept ScanCodec = CharCodec<C> &&
    requires(C codec, const C& cc, const typename C::Unit* buf, std::size_t i, bool final,
             std::size_t& start, std::size_t& end) {
  // The buffer has moved.
  codec.Restart();
  // The next place in [from, len) worth a closer look, or len.
  { codec.FindAnchor(buf, i, i) } -> std::same_as<std::size_t>;
  // Whether an occurrence [start, end) holds the place `hit`.
  { cc.Verify(buf, i, i, final, start, end) } -> std::same_as<Verdict>;
  // The most units from an occurrence's start to the place the skip loop stops at.
  { cc.LeadReach() } -> std::same_as<std::size_t>;
  // A place at or before `i` where a character begins; the units from `i` - 3 are in the
  // buffer, or the buffer begins with the text.
  { C::CharStart(buf, i) } -> std::same_as<std::size_t>;
};

// What a test may learn of a scan, and ask of it.
struct ScanProbe {
  bool linearFromStart = false;  // skip the candidate search: linear mode from the first unit
  bool wentLinear = false;       // the scan went on in linear mode
  // Units the skip loop moved over, plus units that confirming its candidates may compare,
  // plus the automaton's transitions: within a small factor of the work done.
  std::uint64_t steps = 0;
};

// Moves the stream back by `count` bytes, which it has just handed out.
inline void SeekBack(platform::FileReader& Stream, std::size_t count) {
  if (!Stream.Seek(-static_cast<std::int64_t>(count)))
    throw std::runtime_error("cannot move back in the file");
}

// Whole units from the stream, turned to the machine's byte order. A unit that the file cuts
// short (an odd last byte of UTF-16 text) is not part of the text.
template <class Unit>
class UnitReader {
 public:
  UnitReader(platform::FileReader& stream, bool swapBytes) : stream_(stream), swap_(swapBytes) {}

  std::size_t Read(Unit* dst, std::size_t units) {
    // Whole blocks: only the file's own odd last byte is ever left over, and dropped.
    const std::size_t count = stream_.ReadFull(dst, units * sizeof(Unit)) / sizeof(Unit);
    if constexpr (sizeof(Unit) == 2) {
      if (swap_) {
        // Fixed-size runs, so that the compiler swaps a vector at a time.
        constexpr std::size_t kRun = 64;
        std::size_t i = 0;
        for (; i + kRun <= count; i += kRun)
          for (std::size_t k = 0; k < kRun; ++k) dst[i + k] = Swapped(dst[i + k]);
        for (; i < count; ++i) dst[i] = Swapped(dst[i]);
      }
    }
    return count;
  }
  void GiveBack(std::size_t units) { SeekBack(stream_, units * sizeof(Unit)); }

 private:
  static Unit Swapped(Unit u) { return static_cast<Unit>((u >> 8) | (u << 8)); }

  platform::FileReader& stream_;
  bool swap_;
};

// The most units a whole-word test may read past a block (a UTF-8 character and the byte that
// ends it).
inline constexpr std::size_t kLookAheadUnits = 8;

// Whole-word test after an occurrence that ends at `end`. Units past the block are read from
// the file one at a time and, when they make the occurrence part of a word (so the scan goes
// on), given back so that the next block reads them again. Kept out of the block loop, where
// it runs seldom and would only crowd the registers of the search.
template <CharCodec Codec>
[[gnu::noinline]] bool FollowedByWord(UnitReader<typename Codec::Unit>& units,
                                      typename Codec::Unit* buf, std::size_t end, std::size_t len,
                                      bool final) {
  std::size_t extra = 0;
  for (;;) {
    const std::optional<bool> word =
        Codec::NextIsWord(buf, end, len + extra, final || extra == kLookAheadUnits);
    if (word.has_value()) {
      if (*word && extra > 0) units.GiveBack(extra);
      return *word;
    }
    if (units.Read(buf + len + extra, 1) == 1)
      ++extra;
    else
      final = true;
  }
}

// Confirming candidates may compare this many phrases' worth of units before the work is
// weighed against the text at all, so that short files never leave the skip loop.
inline constexpr std::uint64_t kVerifyAllowance = 64;
// Past the allowance, linear mode takes over once confirming has cost more than this many
// units per unit of text: the skip loop then saves nothing that the automaton would spend.
inline constexpr std::uint64_t kVerifyPerUnit = 2;

// Drives `codec` over the stream; `swapBytes` turns each unit to the machine's byte order.
// Returns the verdict that csoNegate turns. `from` is the first place where the codec's skip
// loop has not looked yet (in linear mode, where the next character begins); the units before
// it that the codec may still need (BackReach; in linear mode a whole occurrence more) and the
// units of a pending occurrence are moved to the front of the buffer before the next block is
// read after them.
template <CharCodec Codec, class... CodecArgs>
bool RunScan(platform::FileReader& Stream, TContentSearchOptions Options, std::size_t BlockSize,
             ScanProbe* probe, bool swapBytes, CodecArgs&&... codecArgs) {
  using Unit = typename Codec::Unit;
  // The codec is set up in one object and moved into another that no call outside the loop
  // ever sees (a constructor that is not inlined is handed its object), so that the compiler
  // keeps the codec's fields in registers across the reads and the pair search instead of
  // loading them again at each candidate.
  Codec made(std::forward<CodecArgs>(codecArgs)...);
  Codec codec(std::move(made));
  const bool found = (Options & csoNegate) == 0;
  const bool wholeWord = (Options & csoWholeWord) != 0;
  UnitReader<Unit> units(Stream, swapBytes);
  const std::size_t blockUnits = std::max<std::size_t>(1, BlockSize / sizeof(Unit));
  const std::size_t back = codec.BackReach();
  const std::size_t span = codec.Span();
  // In linear mode an occurrence accepted at `from` may begin `span` units before it.
  const std::size_t linearBack = span + back;
  const std::size_t capacity = linearBack + codec.ForwardReach() + blockUnits + kLookAheadUnits;
  const auto storage = std::make_unique_for_overwrite<Unit[]>(capacity);
  Unit* const buf = storage.get();
  std::size_t len = 0;
  std::size_t from = 0;
  std::uint64_t base = 0;        // units of the text before buf[0]
  std::uint64_t verifyWork = 0;  // units that confirming candidates may have compared
  std::uint64_t verifyLimit = kVerifyAllowance * span;  // refreshed once passed
  std::uint64_t skipped = 0;  // units the skip loop moved over before linear mode
  std::uint64_t linearSteps = 0;
  std::optional<PhraseAutomaton> automaton;
  // Whole word in linear mode: where each of the latest phrase-length characters begins, and
  // the one before them.
  std::vector<std::uint64_t> starts;
  std::uint64_t chars = 0;
  std::size_t slot = 0;  // chars % starts.size(), kept without a division per character
  auto goLinear = [&] {
    automaton.emplace(codec.PhraseKeys());
    if (wholeWord) starts.assign(automaton->Length() + 1, 0);
  };
  auto verdict = [&](bool v) {
    if (probe != nullptr) {
      probe->wentLinear = automaton.has_value();
      probe->steps = (automaton ? skipped : base + from) + verifyWork + linearSteps;
    }
    return v;
  };
  if (!ScanCodec<Codec> || (probe != nullptr && probe->linearFromStart)) goLinear();
  for (;;) {
    const std::size_t keep = automaton ? linearBack : back;
    if (from > keep) {
      const std::size_t drop = from - keep;
      std::memmove(buf, buf + drop, (len - drop) * sizeof(Unit));
      len -= drop;
      from -= drop;
      base += drop;
    }
    const std::size_t got = units.Read(buf + len, blockUnits);
    // A short block ends the text: a read stops short only where the file ends, so asking once
    // more would only hear that again.
    const bool final = got < blockUnits;
    len += got;
    if constexpr (ScanCodec<Codec>) {
      if (!automaton) {
        codec.Restart();
        while (from < len) {
          const std::size_t hit = codec.FindAnchor(buf, from, len);
          if (hit >= len) {
            from = len;
            break;
          }
          std::size_t start = 0, end = 0;
          const Verdict v = codec.Verify(buf, hit, len, final, start, end);
          if (v == Verdict::NeedMore) {
            from = hit;  // looked at again once the next block is in
            break;
          }
          from = hit + 1;
          if (v == Verdict::Match &&
              (!wholeWord || (!codec.PrevIsWord(buf, start, start) &&
                              !FollowedByWord<Codec>(units, buf, end, len, final))))
            return verdict(found);
          verifyWork += span;
          // The limit only grows with the text, so it is worked out again only once passed.
          if (verifyWork > verifyLimit) [[unlikely]] {
            verifyLimit = kVerifyPerUnit * (base + from) + kVerifyAllowance * span;
            if (verifyWork > verifyLimit) {
              // Every occurrence whose anchor lies before `from` has been tried; the automaton
              // takes the rest from the first character that one of the others may begin with.
              skipped = base + from;
              const std::size_t lead = codec.LeadReach();
              from = Codec::CharStart(buf, from > lead ? from - lead : 0);
              goLinear();
              break;
            }
          }
        }
      }
    }
    if (automaton) {
      const std::size_t length = automaton->Length();
      const std::size_t ring = length + 1;
      while (from < len) {
        std::uint32_t key = 0;
        const std::size_t n = codec.CharAt(buf, from, len, final, key);
        if (n == 0) break;  // the character ends in the next block
        if (wholeWord) {
          starts[slot] = base + from;
          slot = slot + 1 == ring ? 0 : slot + 1;
        }
        ++chars;
        from += n;
        if (!automaton->Step(key, linearSteps)) continue;
        if (!wholeWord) return verdict(found);
        // The occurrence's first character is `length` slots back, the one before it one more.
        const auto start = static_cast<std::size_t>(starts[(slot + 1) % ring] - base);
        const std::size_t before =
            chars > length ? static_cast<std::size_t>(starts[slot] - base) : start;
        if (!codec.PrevIsWord(buf, start, before) &&
            !FollowedByWord<Codec>(units, buf, from, len, final))
          return verdict(found);
      }
    }
    if (final) return verdict(!found);
  }
}

}  // namespace vindrel::scan
