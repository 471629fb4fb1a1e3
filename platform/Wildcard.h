// Wildcard matching of a name against a mask with "*" and "?", through a folding function.
#pragma once

#include <string_view>

namespace vindrel::platform {

// True when `mask` covers all of `name`. "*" matches any run (the empty one too), "?" one
// unit while the name lasts; once the name is used up, any "*" and "?" left in the mask are
// ignored, and a "?" directly after a "*" demands nothing. `fold` maps a unit to the form
// that is compared (the identity, or a lower-case table).
template <class Fold>
bool WildcardMatch(std::u16string_view name, std::u16string_view mask, Fold fold) {
  const std::size_t nameLen = name.size(), maskLen = mask.size();
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::u16string_view::npos, starName = 0;
  while (n < nameLen) {
    if (m < maskLen && mask[m] == u'*') {
      while (m < maskLen && (mask[m] == u'*' || mask[m] == u'?')) ++m;
      if (m == maskLen) return true;
      starMask = m;
      starName = n;
      continue;
    }
    if (m < maskLen && (mask[m] == u'?' || fold(mask[m]) == fold(name[n]))) {
      ++n;
      ++m;
      continue;
    }
    if (starMask == std::u16string_view::npos) return false;
    // Let the last "*" take one more unit and try the rest again.
    n = ++starName;
    m = starMask;
  }
  while (m < maskLen && (mask[m] == u'*' || mask[m] == u'?')) ++m;
  return m == maskLen;
}

}  // namespace vindrel::platform
