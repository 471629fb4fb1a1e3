// A target's enumeration masks, indexed so that thousands of them cost a few look-ups per name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FileEnumeration.h"

namespace vindrel {

// Masks that match every name ("*", "*.*"), a literal suffix ("*.txt", "*.tar.gz") or a literal
// name are looked up in tables keyed by their text folded unit by unit, as the masks compare;
// the other masks are tested one by one. A name gets the same answers as from each mask's own
// test (platform::EnumerationMask::Matches).
class TMaskSet {
 public:
  TMaskSet() = default;
  explicit TMaskSet(const std::vector<std::u16string>& Masks);

  std::size_t Count() const { return fMasks.size(); }
  const std::vector<platform::EnumerationMask>& Masks() const { return fMasks; }

  // Whether some mask matches `Name`. `Folded` is the caller's scratch (the set is shared
  // between threads, so it keeps none of its own).
  bool AnyMatches(std::u16string_view Name, std::u16string& Folded) const;
  // Appends the indexes of the masks that match `Name` to `Into`, in no particular order.
  void Matching(std::u16string_view Name, std::u16string& Folded,
                std::vector<std::uint32_t>& Into) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const {
      return std::hash<std::u16string_view>{}(s);
    }
  };
  using Table =
      std::unordered_map<std::u16string, std::vector<std::uint32_t>, Hash, std::equal_to<>>;

  // Folds `Name` into `Folded`; false when no table could hold it.
  bool Fold(std::u16string_view Name, std::u16string& Folded) const;

  std::vector<platform::EnumerationMask> fMasks;
  std::vector<std::uint32_t> fAll;     // masks that match every name
  Table fNames;                        // literal names
  Table fSuffixes;                     // the literal after a leading "*"
  std::vector<std::size_t> fLengths;   // the distinct lengths of fSuffixes' keys
  std::vector<std::uint32_t> fOthers;  // tested one by one
};

}  // namespace vindrel
