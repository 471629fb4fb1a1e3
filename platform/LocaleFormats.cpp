// The C locale's formats, which every system shares, and pattern clean-up.
#include "platform/LocaleFormats.h"

namespace vindrel::platform {

// Supplies the fixed C locale formats and tidies the spaces of a pattern, so that "  d  MMM "
// becomes "d MMM".
std::u16string WithoutStraySpaces(std::u16string_view pattern) {
  std::u16string tidy;
  for (const char16_t c : pattern) {
    // Testing the output instead of the input covers leading and repeated spaces at once; at most
    // one is left at the end.
    if (c == u' ' && (tidy.empty() || tidy.back() == u' ')) continue;
    tidy.push_back(c);
  }
  while (!tidy.empty() && tidy.back() == u' ') tidy.pop_back();
  return tidy;
}

LocaleFormats CLocaleFormats() {
  // Filled by position, so the order must follow the members of LocaleFormats.
  return {u",",
          u".",
          u"d MMM yyyy",
          u"HH:mm:ss",
          {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov",
           u"Dec"},
          {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
           u"September", u"October", u"November", u"December"},
          {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"},
          {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"},
          u"AM",
          u"PM"};
}

}  // namespace vindrel::platform
