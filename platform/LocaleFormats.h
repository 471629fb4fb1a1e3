// How the user's locale writes numbers, dates and times, in one plain shape that both front
// ends fill: the command line from the operating system, the window from its toolkit.
#pragma once

#include <array>
#include <string>

namespace vindrel::platform {

// Date and time patterns use these fields (anything else is copied, text in single quotes
// literally, '' is a quote): d dd ddd dddd (day, day name), M MM MMM MMMM (month, month
// name), yy yyyy, H HH (24-hour), h hh (12-hour when an AP/ap field is present), m mm, s ss,
// z zzz (milliseconds), AP A ap a (the day half).
struct LocaleFormats {
  std::u16string thousandsSeparator;  // empty: no grouping
  std::u16string decimalSeparator;
  std::u16string shortDate;  // the date of a result row
  std::u16string longTime;   // the time of a result row, without a time-zone field
  std::array<std::u16string, 12> shortMonths, longMonths;
  std::array<std::u16string, 7> shortDays, longDays;  // Monday first
  std::u16string am, pm;
};

// A pattern converted from the system's own, with the spaces a left-out field leaves behind
// (at the ends, and twice in a row) removed.
std::u16string WithoutStraySpaces(std::u16string_view pattern);

// The formats of the C locale: "d MMM yyyy", "HH:mm:ss", English names, ',' and '.'.
LocaleFormats CLocaleFormats();

// The formats of the process's locale (numbers from LC_NUMERIC, dates and times from
// LC_TIME); the C locale's where the system has none.
LocaleFormats CurrentLocaleFormats();

}  // namespace vindrel::platform
