// A target's enumeration masks, indexed by their literal names and suffixes.
#include "engine/MaskSet.h"

#include <algorithm>

#include "platform/CharServices.h"

namespace vindrel {

namespace {

bool HasWildcard(std::u16string_view s) {
  return s.find_first_of(u"*?") != std::u16string_view::npos;
}

// Goes through the same table as Fold, so a key stored by the constructor equals the folded form
// of a name that matches it. One unit gives one unit, so lengths survive folding.
std::u16string Folded(std::u16string_view s) {
  const char16_t* fold = platform::LowerUnitTable();
  std::u16string out(s);
  for (char16_t& c : out) c = fold[c];
  return out;
}

}  // namespace

TMaskSet::TMaskSet(const std::vector<std::u16string>& Masks) {
  fMasks.reserve(Masks.size());
  for (std::size_t i = 0; i < Masks.size(); ++i) {
    const std::u16string_view mask = Masks[i];
    const auto index = static_cast<std::uint32_t>(i);
    fMasks.emplace_back(mask);
    // Each index lands in exactly one of the four groups, so Matching appends it at most once.
    // This test comes first, so "*" never gets as far as the suffix branch.
    if (fMasks.back().MatchesAll()) {
      fAll.push_back(index);
    } else if (!HasWildcard(mask)) {
      fNames[Folded(mask)].push_back(index);
    } else if (mask.size() > 1 && mask[0] == u'*' && !HasWildcard(mask.substr(1))) {
      // "*.tar.gz" is stored under ".tar.gz" with length 7. Equal masks share a key, and each
      // keeps its own index there.
      fSuffixes[Folded(mask.substr(1))].push_back(index);
      // A length listed twice would make Matching append the same suffix list twice.
      if (std::find(fLengths.begin(), fLengths.end(), mask.size() - 1) == fLengths.end())
        fLengths.push_back(mask.size() - 1);
    } else {
      fOthers.push_back(index);
    }
  }
}

bool TMaskSet::Fold(std::u16string_view Name, std::u16string& Folded) const {
  // `Folded` is left untouched here, so callers may read it only after true.
  if (fNames.empty() && fSuffixes.empty()) return false;
  const char16_t* fold = platform::LowerUnitTable();
  Folded.resize(Name.size());
  for (std::size_t i = 0; i < Name.size(); ++i) Folded[i] = fold[Name[i]];
  return true;
}

bool TMaskSet::AnyMatches(std::u16string_view Name, std::u16string& Folded) const {
  if (!fAll.empty()) return true;
  if (Fold(Name, Folded)) {
    const std::u16string_view name = Folded;
    if (fNames.find(name) != fNames.end()) return true;
    // One look-up per distinct length, however many suffixes share it: with lengths 4 and 7,
    // "a.tar.gz" is tried as "r.gz" and ".tar.gz".
    for (const std::size_t length : fLengths)
      if (length <= name.size() &&
          fSuffixes.find(name.substr(name.size() - length)) != fSuffixes.end())
        return true;
  }
  // These masks get the name as it came, not the folded copy.
  for (const std::uint32_t i : fOthers)
    if (fMasks[i].Matches(Name)) return true;
  return false;
}

void TMaskSet::Matching(std::u16string_view Name, std::u16string& Folded,
                        std::vector<std::uint32_t>& Into) const {
  Into.insert(Into.end(), fAll.begin(), fAll.end());
  if (Fold(Name, Folded)) {
    const std::u16string_view name = Folded;
    if (const auto it = fNames.find(name); it != fNames.end())
      Into.insert(Into.end(), it->second.begin(), it->second.end());
    for (const std::size_t length : fLengths) {
      // Without this the subtraction below would wrap and substr would throw. An equal length
      // stays in: "*.txt" matches ".txt".
      if (length > name.size()) continue;
      if (const auto it = fSuffixes.find(name.substr(name.size() - length)); it != fSuffixes.end())
        Into.insert(Into.end(), it->second.begin(), it->second.end());
    }
  }
  for (const std::uint32_t i : fOthers)
    if (fMasks[i].Matches(Name)) Into.push_back(i);
}

}  // namespace vindrel
