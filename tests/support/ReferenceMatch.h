// The filter-mask matcher written the slow, literal way, to check the fast one against.
#pragma once

#include <string_view>

#include "engine/CharTables.h"

namespace vindrel::test {

// A literal run, then each "*" group tried at every position where its next literal fits.
inline bool ReferenceMatch(std::u16string_view name, std::u16string_view mask) {
  auto fold = [](char16_t c) { return CharTables().WideLowerMap[c]; };
  std::size_t n = 0, m = 0;
  while (n < name.size() && m < mask.size() && mask[m] != u'*') {
    if (mask[m] != u'?' && fold(mask[m]) != fold(name[n])) return false;
    ++n, ++m;
  }
  if (n < name.size() && (m == mask.size() || mask[m] != u'*')) return false;
  while (m < mask.size() && (mask[m] == u'*' || mask[m] == u'?')) ++m;
  if (n == name.size()) return m == mask.size();
  if (m == mask.size()) return true;
  const char16_t literal = mask[m];
  for (; n < name.size(); ++n)
    if (fold(name[n]) == fold(literal) && ReferenceMatch(name.substr(n + 1), mask.substr(m + 1)))
      return true;
  return false;
}

}  // namespace vindrel::test
