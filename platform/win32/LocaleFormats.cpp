// The user's locale formats through GetLocaleInfoEx, whose date pictures use nearly the
// fields LocaleFormats uses.
#include "platform/LocaleFormats.h"

#include "platform/win32/Wide.h"

namespace vindrel::platform {

namespace {

using win32::Units;

// One locale value of the user's default locale; empty when there is none.
std::u16string Info(LCTYPE type) {
  wchar_t buffer[128];
  const int n = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
  if (n <= 1) return {};
  return std::u16string(Units(buffer, static_cast<std::size_t>(n - 1)));
}

// A Windows date or time picture in LocaleFormats' fields: "tt" is the day half, "gg" the era
// (left out), a lone "y" the two-digit year.
std::u16string FromPicture(std::u16string_view picture) {
  std::u16string out;
  for (std::size_t i = 0; i < picture.size();) {
    const char16_t c = picture[i];
    if (c == u'\'') {
      std::size_t end = i + 1;
      while (end < picture.size() && picture[end] != u'\'') ++end;
      out.append(picture.substr(i, end + 1 - i));
      i = end + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    i += run;
    switch (c) {
      case u't':
        out += u"AP";
        break;
      case u'g':
        break;
      case u'y':
        out += run <= 2 ? u"yy" : u"yyyy";
        break;
      default:
        out.append(run, c);
        break;
    }
  }
  while (!out.empty() && out.back() == u' ') out.pop_back();
  return out;
}

}  // namespace

LocaleFormats CurrentLocaleFormats() {
  LocaleFormats f = CLocaleFormats();
  const auto take = [](std::u16string& target, std::u16string value) {
    if (!value.empty()) target = std::move(value);
  };
  take(f.thousandsSeparator, Info(LOCALE_STHOUSAND));
  take(f.decimalSeparator, Info(LOCALE_SDECIMAL));
  take(f.shortDate, FromPicture(Info(LOCALE_SSHORTDATE)));
  take(f.longTime, FromPicture(Info(LOCALE_STIMEFORMAT)));
  for (int m = 0; m < 12; ++m) {
    take(f.shortMonths[m], Info(LOCALE_SABBREVMONTHNAME1 + m));
    take(f.longMonths[m], Info(LOCALE_SMONTHNAME1 + m));
  }
  for (int d = 0; d < 7; ++d) {  // Windows counts from Monday too
    take(f.shortDays[d], Info(LOCALE_SABBREVDAYNAME1 + d));
    take(f.longDays[d], Info(LOCALE_SDAYNAME1 + d));
  }
  take(f.am, Info(LOCALE_S1159));
  take(f.pm, Info(LOCALE_S2359));
  return f;
}

}  // namespace vindrel::platform
