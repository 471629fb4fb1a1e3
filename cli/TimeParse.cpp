// Time bounds from text, encoded exactly as the engine encodes the times it compares.
#include "cli/TimeParse.h"

#include <cmath>

namespace vindrel::cli {

namespace {

// Reads between `minDigits` and `maxDigits` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t& pos, std::size_t minDigits,
                          std::size_t maxDigits) {
  // Reading stops at `maxDigits` and leaves further digits for the caller's next check: in
  // "2024-011-05" the month takes "01", and the dash expected next meets a "1". `pos` moves even
  // when too few digits are found, so callers give up on failure rather than try again from there.
  std::size_t count = 0;
  int value = 0;
  while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++count;
  }
  if (count < minDigits) return std::nullopt;
  return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table; ReadDate tests it first in the same condition.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool ReadDate(std::string_view text, std::size_t& pos, platform::DateTimeParts& parts) {
  const auto year = Digits(text, pos, 4, 4);
  if (!year || !Expect(text, pos, '-')) return false;
  const auto month = Digits(text, pos, 1, 2);
  if (!month || !Expect(text, pos, '-')) return false;
  const auto day = Digits(text, pos, 1, 2);
  if (!day) return false;
  if (*year < 1900 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
    return false;
  // `parts` is filled only once the whole date has passed.
  parts.year = *year;
  parts.month = *month;
  parts.day = *day;
  return true;
}

bool ReadTime(std::string_view text, std::size_t& pos, platform::DateTimeParts& parts) {
  const auto hour = Digits(text, pos, 1, 2);
  if (!hour || !Expect(text, pos, ':')) return false;
  // Minutes and seconds need both digits, the hour only one: "9:05" is read, "9:5" is not.
  const auto minute = Digits(text, pos, 2, 2);
  if (!minute) return false;
  int second = 0, millisecond = 0;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    const auto s = Digits(text, pos, 2, 2);
    if (!s) return false;
    second = *s;
    // A fraction can follow only seconds, so "12:30.5" is left with ".5" unread and ParseTimeBound
    // refuses it.
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      const std::size_t start = pos;
      const auto fraction = Digits(text, pos, 1, 3);
      if (!fraction) return false;
      // A decimal fraction of a second: ".5" is 500 ms, ".05" 50 ms.
      millisecond = *fraction;
      // The number of digits read sets the scale, because the value alone has lost its leading
      // zeros: "5" and "05" are both 5, but need two multiplications and one.
      for (std::size_t n = pos - start; n < 3; ++n) millisecond *= 10;
    }
  }
  if (*hour > 23 || *minute > 59 || second > 59) return false;
  parts.hour = *hour;
  parts.minute = *minute;
  parts.second = second;
  parts.millisecond = millisecond;
  return true;
}

}  // namespace

std::optional<platform::TDateTime> ParseTimeBound(std::string_view text) {
  platform::DateTimeParts parts;  // 1899-12-30 00:00, the zero of TDateTime
  std::size_t pos = 0;
  // A date starts with four digits and a dash; a time has a colon within its first three.
  const bool hasDate = text.size() >= 5 && text[4] == '-';
  // The choice is final: a text that looks like a date is not tried as a time when the date fails.
  // After the date comes either the end or a separator with a complete time, so "2024-05-01T" is
  // refused.
  if (hasDate) {
    if (!ReadDate(text, pos, parts)) return std::nullopt;
    if (pos < text.size()) {
      if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
      ++pos;
      if (!ReadTime(text, pos, parts)) return std::nullopt;
    }
  } else if (!ReadTime(text, pos, parts)) {
    return std::nullopt;
  }
  // Leftover text is an error, such as the fourth digit of "12:30:45.1234".
  if (pos != text.size()) return std::nullopt;
  return platform::EncodeDateTime(parts);
}

// Sums number and unit pairs in whatever order they come, repeats included: "1h30min" is 3600 + 30
// * 60 = 5400 seconds.
std::optional<std::int64_t> ParseTimeSpan(std::string_view text) {
  struct Unit {
    std::string_view name;
    std::int64_t seconds;
  };
  constexpr std::int64_t kDay = 86400;
  // Names are compared with their case, since "m" is a minute and "M" a month. A month is exactly
  // a twelfth of the year here, so "12M" equals "1y".
  constexpr Unit kUnits[] = {
      {"s", 1},           {"sec", 1},          {"secs", 1},         {"second", 1},
      {"seconds", 1},     {"m", 60},           {"min", 60},         {"mins", 60},
      {"minute", 60},     {"minutes", 60},     {"h", 3600},         {"hr", 3600},
      {"hour", 3600},     {"hours", 3600},     {"d", kDay},         {"day", kDay},
      {"days", kDay},     {"w", 7 * kDay},     {"week", 7 * kDay},  {"weeks", 7 * kDay},
      {"M", 2629746},     {"month", 2629746},  {"months", 2629746}, {"y", 31556952},
      {"year", 31556952}, {"years", 31556952},
  };
  constexpr std::int64_t kLongest = 10000 * std::int64_t{31556952};
  std::int64_t total = 0;
  std::size_t pos = 0;
  const auto skipSpaces = [&] {
    while (pos < text.size() && text[pos] == ' ') ++pos;
  };
  skipSpaces();
  // Empty or blank text is malformed, not a span of zero.
  if (pos == text.size()) return std::nullopt;
  while (pos < text.size()) {
    std::int64_t number = 0;
    const std::size_t digits = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      number = number * 10 + (text[pos++] - '0');
      // Tested at each digit, so that a long run of digits stops before the next multiplication by
      // ten could overflow.
      if (number > kLongest) return std::nullopt;
    }
    // Each unit needs its own number: "h" alone is refused.
    if (pos == digits) return std::nullopt;
    skipSpaces();
    const std::size_t letters = pos;
    while (pos < text.size() &&
           ((text[pos] >= 'a' && text[pos] <= 'z') || (text[pos] >= 'A' && text[pos] <= 'Z')))
      ++pos;
    const std::string_view name = text.substr(letters, pos - letters);
    const Unit* unit = nullptr;
    for (const Unit& u : kUnits)
      if (u.name == name) unit = &u;
    // A bare number such as "90" ends here too, as its empty name matches no unit, and so does
    // "1.5h" at the dot.
    if (unit == nullptr) return std::nullopt;
    total += number * unit->seconds;
    if (total > kLongest) return std::nullopt;
    // Trailing spaces must go before the loop tests for the end, or "2d " would start another pair
    // and fail for want of digits.
    skipSpaces();
  }
  return total;
}

bool NoTimeBetween(platform::TDateTime after, platform::TDateTime before) {
  if (after == 0 || before == 0) return false;
  // A time of day has a whole part of 0, while dates start in 1900 and have a larger one. That
  // alone tells the two kinds of bound apart.
  const bool afterIsTime = std::trunc(after) == 0, beforeIsTime = std::trunc(before) == 0;
  if (afterIsTime != beforeIsTime) return false;
  constexpr std::int32_t kLastMsOfDay = 86'399'999;
  const platform::DayAndTime first = platform::SplitDateTime(after);
  platform::DayAndTime last = platform::SplitDateTime(before);
  // Both bounds are inclusive, so equal times still leave one moment and are no contradiction.
  if (afterIsTime) return first.ms > last.ms;
  // Without this, after 2024-05-01T18:00 and before 2024-05-01 would compare 18:00 with midnight
  // and seem to exclude everything, though the evening lies between them. A bound typed with
  // T00:00 has the same value as the date and is widened too.
  if (last.ms == 0) last.ms = kLastMsOfDay;  // a date: its whole day
  // Milliseconds decide only within one day; otherwise a late hour on an earlier day would count
  // as later.
  return first.day != last.day ? first.day > last.day : first.ms > last.ms;
}

}  // namespace vindrel::cli
