// The user's number, date and time settings from the Windows locale (GetLocaleInfoEx).
#include "platform/LocaleFormats.h"
#include "platform/win32/LocalePatterns.h"

#include "platform/win32/Wide.h"

namespace vindrel::platform {

namespace {

// One setting of the user's locale; empty when the system has none.
std::u16string Setting(LCTYPE type) {
  wchar_t buffer[128];
  const int n = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
  if (n <= 1) return {};
  return std::u16string(win32::Units(buffer, static_cast<std::size_t>(n - 1)));
}

template <std::size_t N>
void Names(LCTYPE first, std::array<std::u16string, N>& out) {
  for (std::size_t i = 0; i < N; ++i)
    if (std::u16string name = Setting(first + LCTYPE(i)); !name.empty()) out[i] = std::move(name);
}

}  // namespace

std::u16string FromWindowsDatePattern(std::u16string_view picture) {
  std::u16string out;
  for (std::size_t i = 0; i < picture.size();) {
    const char16_t c = picture[i];
    if (c == u'\'') {  // quoted text is written the same way in both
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
      case u'y':
        out += run <= 2 ? u"yy" : u"yyyy";
        break;
      case u'M':
      case u'd':
        out.append(run > 4 ? 4 : run, c);
        break;
      case u'H':
      case u'h':
      case u'm':
      case u's':
        out.append(run > 2 ? 2 : run, c);
        break;
      case u't':
        out += u"AP";
        break;
      case u'g':  // the era: not part of a file's local time
        break;
      default:
        out.append(run, c);
        break;
    }
  }
  return WithoutStraySpaces(out);
}

LocaleFormats CurrentLocaleFormats() {
  LocaleFormats formats = CLocaleFormats();
  if (std::u16string decimal = Setting(LOCALE_SDECIMAL); !decimal.empty())
    formats.decimalSeparator = std::move(decimal);
  formats.thousandsSeparator = Setting(LOCALE_STHOUSAND);
  if (const std::u16string date = Setting(LOCALE_SSHORTDATE); !date.empty())
    formats.shortDate = FromWindowsDatePattern(date);
  if (const std::u16string time = Setting(LOCALE_STIMEFORMAT); !time.empty())
    formats.longTime = FromWindowsDatePattern(time);
  Names(LOCALE_SABBREVMONTHNAME1, formats.shortMonths);
  Names(LOCALE_SMONTHNAME1, formats.longMonths);
  Names(LOCALE_SABBREVDAYNAME1, formats.shortDays);  // Monday first, as LocaleFormats has them
  Names(LOCALE_SDAYNAME1, formats.longDays);
  if (std::u16string am = Setting(LOCALE_SAM); !am.empty()) formats.am = std::move(am);
  if (std::u16string pm = Setting(LOCALE_SPM); !pm.empty()) formats.pm = std::move(pm);
  return formats;
}

}  // namespace vindrel::platform
