// The C locale's formats, which every system shares.
#include "platform/LocaleFormats.h"

namespace vindrel::platform {

LocaleFormats CLocaleFormats() {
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
