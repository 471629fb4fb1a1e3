// Result and summary texts from date parts, sizes and counts, in a locale's formats.
#include "engine/ResultTexts.h"

#include <cstring>

#include "engine/SizeText.h"
#include "platform/FindData.h"

namespace vindrel {

namespace {

// Builds the digits from the last to the first, pads them with zeros and appends them reversed.
// The width counts digits only, so the sign comes on top: -5 at width 2 gives "-05". A number
// longer than the width is written whole.
void AppendNumber(std::u16string& out, long long value, std::size_t width) {
  std::u16string digits;
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the smallest long long from overflowing.
  unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  // The body runs at least once, so that 0 still yields a digit.
  do {
    digits.push_back(static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  while (digits.size() < width) digits.push_back(u'0');
  if (negative) out.push_back(u'-');
  out.append(digits.rbegin(), digits.rend());
}

// Monday is 0: day 0 of the date-time count, 30 December 1899, was a Saturday.
int Weekday(const platform::DateTimeParts& p) {
  const auto days = static_cast<long long>(platform::EncodeDateTime({p.year, p.month, p.day}));
  // Day 0 gives 5, Saturday. The second remainder lifts negative results for earlier dates: day -6
  // gives -1, then 6, Sunday.
  return static_cast<int>(((days + 5) % 7 + 7) % 7);
}

// Tells whether an unquoted A or a stands anywhere in the pattern. A doubled quote flips the flag
// twice and so leaves it as it was.
bool HasDayHalf(std::u16string_view pattern) {
  bool quoted = false;
  for (const char16_t c : pattern) {
    if (c == u'\'') quoted = !quoted;
    if (!quoted && (c == u'A' || c == u'a')) return true;
  }
  return false;
}

}  // namespace

std::u16string FormatDateTime(const platform::DateTimeParts& Parts, std::u16string_view Pattern,
                              const platform::LocaleFormats& Formats) {
  // Settled before the loop, because an h usually comes ahead of the marker that makes it a
  // 12-hour field.
  const bool twelveHour = HasDayHalf(Pattern);
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour12 = Parts.hour % 12 == 0 ? 12 : Parts.hour % 12;
  // Turns months 1 to 12 into indexes 0 to 11; a month of 0 lands on 11 instead of indexing below
  // the array.
  const auto month = static_cast<std::size_t>((Parts.month + 11) % 12);
  std::u16string out;
  for (std::size_t i = 0; i < Pattern.size();) {
    const char16_t c = Pattern[i];
    if (c == u'\'') {
      if (i + 1 < Pattern.size() && Pattern[i + 1] == u'\'') {  // '' is one quote
        out.push_back(u'\'');
        i += 2;
        continue;
      }
      // Quoted text up to the closing quote; '' inside it is a quote too.
      for (++i; i < Pattern.size(); ++i) {
        // A quote that is never closed makes the rest of the pattern literal, as the loop then
        // ends with the text.
        if (Pattern[i] != u'\'') {
          out.push_back(Pattern[i]);
        } else if (i + 1 < Pattern.size() && Pattern[i + 1] == u'\'') {
          out.push_back(u'\'');
          ++i;
        } else {
          // Steps past the closing quote, so that the outer loop does not take it for an opening
          // one.
          ++i;
          break;
        }
      }
      continue;
    }
    std::size_t run = 1;
    while (i + run < Pattern.size() && Pattern[i + run] == c) ++run;
    // Consumes at most the given number of letters and returns how many it took. What is left of a
    // longer run is read as a new field: "ddddd" gives the long day name, then the day number.
    const auto take = [&](std::size_t most) {
      const std::size_t n = run < most ? run : most;
      i += n;
      return n;
    };
    switch (c) {
      case u'd': {
        const std::size_t n = take(4);
        if (n <= 2)
          AppendNumber(out, Parts.day, n);
        else
          out += (n == 3 ? Formats.shortDays : Formats.longDays)[Weekday(Parts)];
        break;
      }
      case u'M': {
        const std::size_t n = take(4);
        if (n <= 2)
          AppendNumber(out, Parts.month, n);
        else
          out += (n == 3 ? Formats.shortMonths : Formats.longMonths)[month];
        break;
      }
      case u'y':
        if (run >= 4) {
          take(4);
          AppendNumber(out, Parts.year, 4);
        } else if (run >= 2) {
          take(2);
          // The second remainder keeps a negative year's two digits from going below zero; 1905
          // gives "05".
          AppendNumber(out, ((Parts.year % 100) + 100) % 100, 2);
        } else {
          // A lone y is no field and is copied as it stands.
          out.push_back(c);
          ++i;
        }
        break;
      case u'H':
        AppendNumber(out, Parts.hour, take(2));
        break;
      case u'h':
        AppendNumber(out, twelveHour ? hour12 : Parts.hour, take(2));
        break;
      case u'm':
        AppendNumber(out, Parts.minute, take(2));
        break;
      case u's':
        AppendNumber(out, Parts.second, take(2));
        break;
      case u'z':
        if (take(3) == 3) {
          AppendNumber(out, Parts.millisecond, 3);
        } else {  // the fraction without trailing zeros
          // Padded to three digits before trimming, so that 50 ms becomes "050" and then "05", not
          // "5". One digit is kept, so 0 gives "0".
          std::u16string ms;
          AppendNumber(ms, Parts.millisecond, 3);
          while (ms.size() > 1 && ms.back() == u'0') ms.pop_back();
          out += ms;
        }
        break;
      case u'A':
      case u'a': {
        // The marker is one letter or two, and a following P belongs to it; left in place, it
        // would be copied as text.
        const bool two =
            i + 1 < Pattern.size() && (Pattern[i + 1] == u'P' || Pattern[i + 1] == u'p');
        i += two ? 2 : 1;
        std::u16string half = Parts.hour < 12 ? Formats.am : Formats.pm;
        // The first letter of the marker sets the case of the locale's text. Only ASCII letters
        // change; others stay as the locale has them.
        for (char16_t& ch : half) {
          if (c == u'A' && ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - u'a' + u'A');
          if (c == u'a' && ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
        }
        out += half;
        break;
      }
      default:
        out.push_back(c);
        ++i;
        break;
    }
  }
  return out;
}

std::u16string SizeColumnText(std::uint32_t Attributes, std::int64_t Size,
                              const platform::LocaleFormats& Formats) {
  if (Attributes & platform::FILE_ATTRIBUTE_DIRECTORY) return u"Folder";
  return SizeToText(Size, Formats.thousandsSeparator, Formats.decimalSeparator);
}

std::u16string ModifiedColumnText(platform::TDateTime Modified,
                                  const platform::LocaleFormats& Formats) {
  const platform::DateTimeParts p = platform::DecodeDateTime(Modified);
  std::u16string text = FormatDateTime(p, Formats.shortDate, Formats);
  if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.millisecond != 0) {
    text.push_back(u' ');
    text += FormatDateTime(p, Formats.longTime, Formats);
  }
  return text;
}

std::u16string SummaryText(int Folders, int Files, std::uint64_t ElapsedMs, bool Aborted,
                           const platform::LocaleFormats& Formats) {
  std::u16string text;
  if (Aborted) text += kCancelledPrefix;
  AppendNumber(text, Folders, 1);
  text += u" folder(s) searched and ";
  AppendNumber(text, Files, 1);
  text += u" file(s) found - ";
  AppendNumber(text, static_cast<long long>(ElapsedMs / 1000), 1);
  text += Formats.decimalSeparator;
  // The width of 3 keeps the leading zeros of the fraction: 61005 ms reads 61, the separator, 005.
  AppendNumber(text, static_cast<long long>(ElapsedMs % 1000), 3);
  text += u" second(s)";
  return text;
}

std::u16string UnreadableFoldersText(int Count) {
  std::u16string text = u" - ";
  AppendNumber(text, Count, 1);
  text += u" folder(s) could not be read";
  return text;
}

std::u16string UnreadableEntriesText(int Count) {
  std::u16string text = u" - ";
  AppendNumber(text, Count, 1);
  text += Count == 1 ? u" entry could not be read" : u" entries could not be read";
  return text;
}

std::string IsoDateTime(platform::TDateTime Value) {
  return std::string(IsoDateTimeText(Value).View());
}

// Writes the local time, then the sign and the offset worked out from the two arguments. The
// longest form, 23 characters plus "+00:19:32", fills the 32 bytes exactly; no terminator is
// written, so the length must be set.
TIsoDateTimeOffset IsoDateTimeOffsetText(platform::TDateTime Local, platform::FileTime Utc) {
  constexpr std::int64_t kUnixEpochDay = 25569;  // 1970-01-01 as a day of TDateTime
  constexpr std::int64_t kUnixEpochTicks = 116444736000000000LL;  // the same as a file time
  constexpr std::int64_t kTicksPerMs = 10'000;
  TIsoDateTimeOffset iso;
  const TIsoDateTime base = IsoDateTimeText(Local);
  std::memcpy(iso.text, base.text, sizeof base.text);
  std::size_t at = sizeof base.text;
  // The local time was made from the instant with the offset in force then: their difference
  // is that offset, to the second, whatever the milliseconds rounded.
  const platform::DayAndTime local = platform::SplitDateTime(Local);
  const std::int64_t localMs = (local.day - kUnixEpochDay) * 86'400'000 + local.ms;
  const std::int64_t ticks = static_cast<std::int64_t>(Utc) - kUnixEpochTicks;
  // Rounds down before 1970 as well, where plain division would round towards zero: -1 tick
  // becomes -1 ms, not 0.
  const std::int64_t utcMs =
      ticks >= 0 ? ticks / kTicksPerMs : -((-ticks + kTicksPerMs - 1) / kTicksPerMs);
  std::int64_t offset = localMs - utcMs;
  iso.text[at++] = offset < 0 ? '-' : '+';
  // Rounds the size of the difference to the nearest second, as the sign is already written:
  // 7199999 ms becomes 7200 s, hence "02:00".
  offset = (offset < 0 ? -offset + 500 : offset + 500) / 1000;
  const auto put2 = [&](std::int64_t number) {
    iso.text[at++] = char('0' + number / 10 % 10);
    iso.text[at++] = char('0' + number % 10);
  };
  put2(offset / 3600);
  iso.text[at++] = ':';
  put2(offset / 60 % 60);
  // For 1172 s the fields are 0, 19 and 32; a whole-minute offset ends after the minutes.
  if (offset % 60 != 0) {
    iso.text[at++] = ':';
    put2(offset % 60);
  }
  iso.length = at;
  return iso;
}

TIsoDateTime IsoDateTimeText(platform::TDateTime Value) {
  const platform::DateTimeParts p = platform::DecodeDateTime(Value);
  TIsoDateTime iso;
  char* const text = iso.text;
  // Fills a fixed field from its last digit back, so short numbers get leading zeros and digits
  // beyond the width are dropped. The fields and the separators together cover all 23 characters.
  const auto put = [text](int at, int width, int number) {
    for (int i = at + width - 1; i >= at; --i, number /= 10) text[i] = char('0' + number % 10);
  };
  text[4] = text[7] = '-';
  text[10] = 'T';
  text[13] = text[16] = ':';
  text[19] = '.';
  put(0, 4, p.year);
  put(5, 2, p.month);
  put(8, 2, p.day);
  put(11, 2, p.hour);
  put(14, 2, p.minute);
  put(17, 2, p.second);
  put(20, 3, p.millisecond);
  return iso;
}

}  // namespace vindrel
