// Result-list text order: ASCII letters folded to upper case, everything else by value.
#include "ui/TextCompare.h"

#include <algorithm>

namespace vindrel::ui {

namespace {

int Fold(char16_t c) {
  return (c >= u'a' && c <= u'z') ? c - 0x20 : c;
}

}  // namespace

int TextCompare(std::u16string_view A, std::u16string_view B) {
  const std::size_t n = std::min(A.size(), B.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int a = Fold(A[i]);
    const int b = Fold(B[i]);
    if (a != b) return a - b;
  }
  return static_cast<int>(A.size()) - static_cast<int>(B.size());
}

}  // namespace vindrel::ui
