// The phrase as a Knuth-Morris-Pratt automaton over folded characters: the scanners' linear
// mode, which looks at each character of the text once, whatever the phrase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vindrel::scan {

class PhraseAutomaton {
 public:
  // `keys` holds the phrase's characters as the codec folds them; it is not empty.
  explicit PhraseAutomaton(std::vector<std::uint32_t> keys)
      : keys_(std::move(keys)), border_(keys_.size(), 0) {
    // border_[i]: the length of the longest proper prefix of keys_[0..i] that also ends it.
    for (std::size_t i = 1, k = 0; i < keys_.size(); ++i) {
      while (k > 0 && keys_[i] != keys_[k]) k = border_[k - 1];
      if (keys_[i] == keys_[k]) ++k;
      border_[i] = k;
    }
  }

  std::size_t Length() const { return keys_.size(); }

  // Feeds the next character of the text; true when an occurrence ends with it. Every
  // occurrence is reported, overlapping ones too. `steps` counts the transitions taken, at
  // most two per character over any text.
  bool Step(std::uint32_t key, std::uint64_t& steps) {
    ++steps;
    while (state_ > 0 && keys_[state_] != key) {
      state_ = border_[state_ - 1];
      ++steps;
    }
    if (keys_[state_] == key) ++state_;
    if (state_ < keys_.size()) return false;
    state_ = border_[state_ - 1];
    return true;
  }

 private:
  std::vector<std::uint32_t> keys_;
  std::vector<std::size_t> border_;
  std::size_t state_ = 0;
};

}  // namespace vindrel::scan
