// Local time through the Windows time-zone rules of the stamp's own year, so that each stamp
// gets the offset in force at its instant (daylight saving included), not today's.
#include "platform/DateTime.h"
#include "platform/win32/Wide.h"

namespace vindrel::platform {

namespace {

// Goes through UTC fields first because the zone rules are looked up by year; false if any of the
// three calls fails. SYSTEMTIME stops at milliseconds, so finer ticks are dropped.
bool ToLocalSystemTime(FileTime time, SYSTEMTIME& local) {
  const FILETIME utcTime = win32::ToFiletime(time);
  SYSTEMTIME utc;
  if (!::FileTimeToSystemTime(&utcTime, &utc)) return false;
  TIME_ZONE_INFORMATION zone;
  if (!::GetTimeZoneInformationForYear(utc.wYear, nullptr, &zone)) return false;
  return ::SystemTimeToTzSpecificLocalTime(&zone, &utc, &local) != 0;
}

}  // namespace

// A stamp that cannot be converted comes back as 0, with no other sign of failure.
TDateTime FileTimeToLocalDateTime(FileTime time) {
  SYSTEMTIME local;
  if (!ToLocalSystemTime(time, local)) return 0;
  DateTimeParts p;
  p.year = local.wYear;
  p.month = local.wMonth;
  p.day = local.wDay;
  p.hour = local.wHour;
  p.minute = local.wMinute;
  p.second = local.wSecond;
  p.millisecond = local.wMilliseconds;
  return EncodeDateTime(p);
}

// Leaves offset untouched when it returns false.
bool UtcOffsetAt(std::int64_t unixSeconds, long& offset) {
  const FileTime utc = UnixToFileTime(unixSeconds, 0);
  SYSTEMTIME local;
  FILETIME localTime;
  // The local clock reading is packed as if it were UTC, so its distance from the real UTC stamp
  // is the offset.
  if (!ToLocalSystemTime(utc, local) || !::SystemTimeToFileTime(&local, &localTime)) return false;
  // Signed, since zones behind UTC give a negative difference: five hours behind is
  // -180,000,000,000 ticks of 100 ns, which the division below turns into -18000 seconds.
  const auto difference =
      static_cast<std::int64_t>(win32::FromFiletime(localTime)) - static_cast<std::int64_t>(utc);
  offset = static_cast<long>(difference / 10'000'000);
  return true;
}

FileTime LocalDateTimeToFileTime(TDateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  // Zeroed because wDayOfWeek is not set below.
  SYSTEMTIME local{};
  local.wYear = static_cast<WORD>(p.year);
  local.wMonth = static_cast<WORD>(p.month);
  local.wDay = static_cast<WORD>(p.day);
  local.wHour = static_cast<WORD>(p.hour);
  local.wMinute = static_cast<WORD>(p.minute);
  local.wSecond = static_cast<WORD>(p.second);
  local.wMilliseconds = static_cast<WORD>(p.millisecond);
  TIME_ZONE_INFORMATION zone;
  SYSTEMTIME utc;
  FILETIME result;
  // The order matters: each call needs what the one before it filled in, and the first failure
  // ends in 0.
  if (!::GetTimeZoneInformationForYear(local.wYear, nullptr, &zone) ||
      !::TzSpecificLocalTimeToSystemTime(&zone, &local, &utc) ||
      !::SystemTimeToFileTime(&utc, &result))
    return 0;
  return win32::FromFiletime(result);
}

}  // namespace vindrel::platform
