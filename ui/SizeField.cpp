// Size fields' texts as numbers.
#include "ui/SizeField.h"

#include "ui/Decimal.h"
#include "ui/FormValues.h"

namespace vindrel::ui {

std::optional<int> SizeFieldNumber(std::u16string_view Text) {
  while (!Text.empty() && Text.front() == u' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == u' ') Text.remove_suffix(1);
  if (Text.empty()) return 0;
  // Nine digits stay within an int; FormProblem then names a number past the bound.
  if (Text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char16_t c : Text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

std::u16string SizeFieldProblem(std::u16string_view Label, std::u16string_view Text) {
  return std::u16string(Label) + u" must be a number from 0 to " + Decimal(kSizeSpinMax) + u"; \"" +
         std::u16string(Text) + u"\" is not.";
}

}  // namespace vindrel::ui
