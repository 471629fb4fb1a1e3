// The process locale's formats, read through ICU from the C library's locale names.
#include "platform/LocaleFormats.h"

#include "platform/posix/IcuDatePattern.h"

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <clocale>
#include <memory>
#include <string>

namespace vindrel::platform {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE"; empty for the C and POSIX locales, which ICU does not know.
std::string IcuName(int category) {
  // A null locale only asks for the current setting and changes nothing.
  const char* name = std::setlocale(category, nullptr);
  std::string text = name != nullptr ? name : "C";
  // With neither mark present, find_first_of gives npos and substr keeps the whole name.
  text = text.substr(0, text.find_first_of(".@"));
  if (text.empty() || text == "C" || text == "POSIX") return {};
  return text;
}

// The length is passed along because getBuffer does not promise a terminating null.
std::u16string Text(const icu::UnicodeString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.getBuffer()),
                        static_cast<std::size_t>(s.length()));
}

std::u16string Pattern(const icu::DateFormat* format) {
  const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format);
  // The cast also gives null for a null `format`, so a formatter that ICU could not create ends as
  // an empty pattern, which the caller ignores.
  if (simple == nullptr) return {};
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  return FromIcuDatePattern(Text(pattern));
}

template <std::size_t N>
void Names(const icu::UnicodeString* names, int count, int first,
           std::array<std::u16string, N>& out) {
  // Either all N names are copied or `out` keeps what it held. Weekdays need first 1 and N 7, so a
  // count of 8 is just enough.
  if (names == nullptr || count < first + int(N)) return;
  for (std::size_t i = 0; i < N; ++i) out[i] = Text(names[first + int(i)]);
}

}  // namespace

// Works through the pattern one run of equal letters at a time, since the length of a run chooses
// the form of the field. Quoted text and characters other than ASCII letters are copied as they
// stand.
std::u16string FromIcuDatePattern(std::u16string_view icu) {
  std::u16string out;
  for (std::size_t i = 0; i < icu.size();) {
    const char16_t c = icu[i];
    if (c == u'\'') {  // quoted text is written the same way in both
      std::size_t end = i + 1;
      while (end < icu.size() && icu[end] != u'\'') ++end;
      // The closing quote is copied too. If it is missing, `end` is the pattern's size, substr
      // stops at the end of the text, and `i` lands past it, which ends the loop.
      out.append(icu.substr(i, end + 1 - i));
      i = end + 1;
      continue;
    }
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
      out.push_back(c);
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < icu.size() && icu[i + run] == c) ++run;
    i += run;
    switch (c) {
      case u'y':
      case u'Y':
      case u'u':
        // Only a run of exactly two asks for the short year: "yy" stays, while "y" and "yyyy" both
        // give "yyyy".
        out += run == 2 ? u"yy" : u"yyyy";
        break;
      case u'M':
      case u'L':
        // The run is capped at four, so ICU's narrow month "MMMMM" becomes the full name "MMMM".
        out.append(run > 4 ? 4 : run, u'M');
        break;
      case u'd':
        out.append(run > 2 ? 2 : run, u'd');
        break;
      case u'E':
      case u'c':
      case u'e':
        // One to three letters give the short day name, four or more the long one.
        out += run >= 4 ? u"dddd" : u"ddd";
        break;
      case u'H':
      case u'k':
        out.append(run > 2 ? 2 : run, u'H');
        break;
      case u'h':
      case u'K':
        out.append(run > 2 ? 2 : run, u'h');
        break;
      case u'm':
      case u's':
        out.append(run > 2 ? 2 : run, c);
        break;
      case u'S':
        // The length of the run does not matter here: "S" and "SSS" both give "zzz".
        out += u"zzz";
        break;
      case u'a':
      case u'b':
      case u'B':
        out += u"AP";
        break;
      default:  // zones, eras, weeks and the rest: not part of a file's local time
        break;
    }
  }
  // A dropped field leaves its separator behind: "HH:mm:ss z" has become "HH:mm:ss " by now.
  return WithoutStraySpaces(out);
}

// Starts from the C locale's formats and replaces what ICU can supply, so each step that fails or
// finds nothing leaves a usable default in place.
LocaleFormats CurrentLocaleFormats() {
  LocaleFormats formats = CLocaleFormats();

  // Numbers and times are looked up separately because LC_NUMERIC and LC_TIME may name different
  // locales.
  const std::string numeric = IcuName(LC_NUMERIC);
  if (!numeric.empty()) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(numeric.c_str()), status);
    if (U_SUCCESS(status)) {
      formats.thousandsSeparator =
          Text(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
      formats.decimalSeparator =
          Text(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    }
  }

  const std::string time = IcuName(LC_TIME);
  if (time.empty()) return formats;
  const icu::Locale locale(time.c_str());
  const std::unique_ptr<icu::DateFormat> date(
      icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  const std::unique_ptr<icu::DateFormat> clock(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kLong, locale));
  // An empty pattern means that none could be read, and the default stays.
  if (std::u16string p = Pattern(date.get()); !p.empty()) formats.shortDate = p;
  if (std::u16string p = Pattern(clock.get()); !p.empty()) formats.longTime = p;

  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return formats;
  int count = 0;
  Names(symbols.getShortMonths(count), count, 0, formats.shortMonths);
  Names(symbols.getMonths(count), count, 0, formats.longMonths);
  // ICU counts weekdays from Sunday at index 1.
  std::array<std::u16string, 7> days;
  const auto mondayFirst = [&days](std::array<std::u16string, 7>& out) {
    // `days` runs from Sunday and the result from Monday: out[0] takes days[1], and out[6] takes
    // days[7 % 7], which is Sunday.
    for (std::size_t i = 0; i < 7; ++i) out[i] = days[(i + 1) % 7];
  };
  // The count is tested here as well as in Names because `days` serves both lists: if Names
  // skipped the long names, the short ones would still be in it and would be taken for them.
  if (const icu::UnicodeString* names = symbols.getShortWeekdays(count); count >= 8) {
    Names(names, count, 1, days);
    mondayFirst(formats.shortDays);
  }
  if (const icu::UnicodeString* names = symbols.getWeekdays(count); count >= 8) {
    Names(names, count, 1, days);
    mondayFirst(formats.longDays);
  }
  if (const icu::UnicodeString* halves = symbols.getAmPmStrings(count); count >= 2) {
    formats.am = Text(halves[0]);
    formats.pm = Text(halves[1]);
  }
  return formats;
}

}  // namespace vindrel::platform
