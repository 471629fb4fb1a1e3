// Date-time values and the conversion of file times to local time.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/FindData.h"

namespace vindrel::platform {

// Days since 1899-12-30; the fraction is the time of day. 0 in a bound means "no bound".
using TDateTime = double;

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// A date-time value as its day number (the whole part) and the whole milliseconds into that
// day, rounded to the nearest; an instant that rounds up to the next midnight is that midnight.
struct DayAndTime {
  std::int64_t day = 0;
  std::int32_t ms = 0;
};
DayAndTime SplitDateTime(TDateTime value);

// Calendar fields to a date-time value (proleptic Gregorian calendar).
TDateTime EncodeDateTime(const DateTimeParts& parts);
// The inverse, rounded to the millisecond.
DateTimeParts DecodeDateTime(TDateTime value);

// A UTC file time as a local date-time, with the time-zone offset in force at that instant
// (daylight saving included). Milliseconds are kept.
TDateTime FileTimeToLocalDateTime(FileTime time);

// FileTimeToLocalDateTime for many stamps in a row: remembers the UTC offset of each day it
// has seen, so that a walk converts most stamps without asking the time-zone rules again.
// A day whose offset differs at its two ends (a daylight-saving change) is always converted
// the slow way. One converter serves one thread.
class LocalTimeConverter {
 public:
  LocalTimeConverter();
  TDateTime ToLocal(FileTime time);
  // Forgets what it learnt, for a time zone that has changed.
  void Reset() { days_.reset(); }

 private:
  struct Day {
    std::int64_t day = INT64_MIN;
    long offset = 0;
    bool uniform = false;
  };
  std::unique_ptr<Day[]> days_;
};

// A local date-time as a UTC file time; for tests and for callers that set bounds.
FileTime LocalDateTimeToFileTime(TDateTime local);

// The local time zone's offset from UTC, in seconds, at a Unix instant; false when the
// time-zone rules cannot tell. Each operating system answers it in its own file.
bool UtcOffsetAt(std::int64_t unixSeconds, long& offset);

// Conversions between file times and the Unix epoch, in nanoseconds.
FileTime UnixToFileTime(std::int64_t seconds, std::uint32_t nanoseconds);
std::int64_t FileTimeToUnixSeconds(FileTime time);

}  // namespace vindrel::platform
