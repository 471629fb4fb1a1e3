// Local time through the C library's time-zone rules.
#include <ctime>

#include "platform/DateTime.h"

namespace vindrel::platform {

// Ticks are 100 ns: the seconds go through the time-zone rules and the remainder only supplies the
// milliseconds. A time that localtime_r cannot convert gives 0.
TDateTime FileTimeToLocalDateTime(FileTime time) {
  const std::int64_t seconds = FileTimeToUnixSeconds(time);
  // The epoch lies on a whole second of file time, so the ticks past the second are these.
  const std::int64_t subTicks = static_cast<std::int64_t>(time % 10'000'000);
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (::localtime_r(&t, &local) == nullptr) return 0;
  DateTimeParts p;
  p.year = local.tm_year + 1900;
  p.month = local.tm_mon + 1;
  p.day = local.tm_mday;
  p.hour = local.tm_hour;
  p.minute = local.tm_min;
  // tm_sec may be 60 in a leap second, which is held at 59 to stay within a minute.
  p.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  // 10'000 ticks make a millisecond and the rest is cut off: 1'234'567 ticks give 123.
  p.millisecond = static_cast<int>(subTicks / 10'000);
  return EncodeDateTime(p);
}

bool UtcOffsetAt(std::int64_t seconds, long& offset) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (::localtime_r(&t, &local) == nullptr) return false;
  offset = local.tm_gmtoff;
  return true;
}

FileTime LocalDateTimeToFileTime(TDateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  std::tm local{};
  local.tm_year = p.year - 1900;
  local.tm_mon = p.month - 1;
  local.tm_mday = p.day;
  local.tm_hour = p.hour;
  local.tm_min = p.minute;
  local.tm_sec = p.second;
  // A negative value makes mktime work out for itself whether daylight saving applies on that
  // date.
  local.tm_isdst = -1;
  const std::time_t t = ::mktime(&local);
  // Milliseconds go over as nanoseconds, so 250 becomes 250'000'000.
  return UnixToFileTime(static_cast<std::int64_t>(t),
                        static_cast<std::uint32_t>(p.millisecond) * 1'000'000u);
}

}  // namespace vindrel::platform
