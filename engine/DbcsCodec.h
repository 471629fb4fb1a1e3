// The phrase scanners' codec for 8-bit text in a double-byte code page (932, 936, 949, 950).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/BlockLoop.h"
#include "engine/CharTables.h"
#include "engine/SkipLoop.h"

namespace vindrel::scan {

// A lead byte followed by a trail byte is one character, any other byte one alone. Trail bytes
// include ASCII letters, '\' and '@', so where a character begins is known only by reading the
// text from its first byte: the codec has no candidate search, and the block loop feeds every
// character to the phrase's automaton, which keeps the scan linear and matches whole
// characters only. Without csoCaseSensitive single bytes fold through AnsiLowerMap and
// two-byte characters through AnsiPairLowerMap (the full-width letters).
class DbcsCodec {
 public:
  using Unit = Byte;

  DbcsCodec(std::string_view phrase, bool caseSensitive)
      : caseSensitive_(caseSensitive), span_(phrase.size()) {
    const auto* bytes = reinterpret_cast<const Byte*>(phrase.data());
    for (std::size_t i = 0; i < phrase.size();) {
      std::uint32_t key = 0;
      i += CharAt(bytes, i, phrase.size(), true, key);
      keys_.push_back(key);
    }
  }

  std::size_t BackReach() const { return 2; }  // the character before an occurrence
  std::size_t ForwardReach() const { return 2; }
  std::size_t Span() const { return span_; }
  std::vector<std::uint32_t> PhraseKeys() const { return keys_; }

  std::size_t CharAt(const Byte* buf, std::size_t p, std::size_t len, bool final,
                     std::uint32_t& key) const {
    const Byte b = buf[p];
    if (lead_[b] != 0) {
      if (p + 1 >= len) {
        if (!final) return 0;  // its trail byte, if any, is in the next block
      } else if (trail_[buf[p + 1]] != 0) {
        const std::uint32_t pair = std::uint32_t(b) << 8 | buf[p + 1];
        key = kPair | (caseSensitive_ ? pair : pairLower_[pair]);
        return 2;
      }
    }
    key = caseSensitive_ ? b : lower_[b];
    return 1;
  }

  bool PrevIsWord(const Byte* buf, std::size_t start, std::size_t before) const {
    if (before == start) return false;  // the text begins at `start`
    if (start - before == 2)
      return pairNonWord_[std::uint32_t(buf[before]) << 8 | buf[start - 1]] == 0;
    return nonWord_[buf[before]] == 0;
  }

  static std::optional<bool> NextIsWord(const Byte* buf, std::size_t e, std::size_t len,
                                        bool final) {
    const TCharTables& tables = CharTables();
    if (e >= len) {
      if (final) return false;  // the end of the text
      return std::nullopt;
    }
    const Byte b = buf[e];
    if (tables.AnsiLeadBytes[b] != 0) {
      if (e + 1 >= len) {
        if (!final) return std::nullopt;
      } else if (tables.AnsiTrailBytes[buf[e + 1]] != 0) {
        return tables.AnsiPairNonWordChars[std::uint32_t(b) << 8 | buf[e + 1]] == 0;
      }
    }
    return tables.AnsiNonWordChars[b] == 0;
  }

 private:
  // Keys of two-byte characters lie above every byte's.
  static constexpr std::uint32_t kPair = 0x10000;

  const std::uint8_t* lead_ = CharTables().AnsiLeadBytes;
  const std::uint8_t* trail_ = CharTables().AnsiTrailBytes;
  const std::uint8_t* lower_ = CharTables().AnsiLowerMap;
  const std::uint8_t* nonWord_ = CharTables().AnsiNonWordChars;
  const std::uint16_t* pairLower_ = CharTables().AnsiPairLowerMap.data();
  const std::uint8_t* pairNonWord_ = CharTables().AnsiPairNonWordChars.data();
  bool caseSensitive_;
  std::size_t span_;
  std::vector<std::uint32_t> keys_;
};

static_assert(CharCodec<DbcsCodec> && !ScanCodec<DbcsCodec>);

}  // namespace vindrel::scan
