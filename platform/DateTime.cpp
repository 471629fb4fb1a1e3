// Date-time arithmetic, file-time units and the per-day cache of local-time offsets.
#include "platform/DateTime.h"

#include <cmath>

namespace vindrel::platform {

namespace {

constexpr std::int64_t kFileTimeUnixEpoch = 116444736000000000LL;  // 1970-01-01 in file time
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr double kMsPerDay = 86'400'000.0;

// Days from 1970-01-01 to a civil date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

constexpr std::int64_t kDelphiEpochDays = -25569;  // 1899-12-30 counted from 1970-01-01

}  // namespace

namespace {

// A day number (from 1899-12-30) and the milliseconds into that day as a date-time value.
TDateTime FromDayAndMilliseconds(std::int64_t days, double msInDay) {
  const double fraction = msInDay / kMsPerDay;
  // Before the epoch the time of day still counts forwards from that day's midnight.
  return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

}  // namespace

TDateTime EncodeDateTime(const DateTimeParts& p) {
  const std::int64_t days =
      DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) -
      kDelphiEpochDays;
  return FromDayAndMilliseconds(
      days, ((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.millisecond);
}

DayAndTime SplitDateTime(TDateTime value) {
  // The time of day always counts forwards from its day's midnight, before the epoch too.
  const double whole = std::trunc(value);
  DayAndTime split;
  split.day = static_cast<std::int64_t>(whole);
  std::int64_t ms = std::llround(std::fabs(value - whole) * kMsPerDay);
  if (ms >= static_cast<std::int64_t>(kMsPerDay)) {
    ms -= static_cast<std::int64_t>(kMsPerDay);
    split.day += 1;
  }
  split.ms = static_cast<std::int32_t>(ms);
  return split;
}

DateTimeParts DecodeDateTime(TDateTime value) {
  const DayAndTime split = SplitDateTime(value);
  const std::int64_t days = split.day;
  std::int64_t ms = split.ms;
  DateTimeParts p;
  CivilFromDays(days + kDelphiEpochDays, p.year, p.month, p.day);
  p.millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  p.second = static_cast<int>(ms % 60);
  ms /= 60;
  p.minute = static_cast<int>(ms % 60);
  p.hour = static_cast<int>(ms / 60);
  return p;
}

FileTime UnixToFileTime(std::int64_t seconds, std::uint32_t nanoseconds) {
  const std::int64_t ticks = seconds * kTicksPerSecond + nanoseconds / 100 + kFileTimeUnixEpoch;
  return ticks < 0 ? 0 : static_cast<FileTime>(ticks);
}

std::int64_t FileTimeToUnixSeconds(FileTime time) {
  const std::int64_t ticks = static_cast<std::int64_t>(time) - kFileTimeUnixEpoch;
  // Floor division so that instants before 1970 keep their second.
  return ticks >= 0 ? ticks / kTicksPerSecond : -((-ticks + kTicksPerSecond - 1) / kTicksPerSecond);
}

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::size_t kCachedDays = 4096;  // about eleven years of distinct days

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

LocalTimeConverter::LocalTimeConverter() = default;

TDateTime LocalTimeConverter::ToLocal(FileTime time) {
  if (!days_) days_ = std::make_unique<Day[]>(kCachedDays);  // only converters in use pay
  const std::int64_t seconds = FileTimeToUnixSeconds(time);
  const std::int64_t day = FloorDiv(seconds, kSecondsPerDay);
  Day& slot = days_[static_cast<std::uint64_t>(day) % kCachedDays];
  if (slot.day != day) {
    long first = 0, last = 0;
    slot.day = day;
    slot.uniform = UtcOffsetAt(day * kSecondsPerDay, first) &&
                   UtcOffsetAt(day * kSecondsPerDay + kSecondsPerDay - 1, last) && first == last;
    slot.offset = first;
  }
  if (!slot.uniform) return FileTimeToLocalDateTime(time);
  // The same value EncodeDateTime gives for the local calendar fields, without splitting them.
  const std::int64_t subTicks =
      static_cast<std::int64_t>(time) - kFileTimeUnixEpoch - seconds * kTicksPerSecond;
  const std::int64_t local = seconds + slot.offset;
  const std::int64_t localDay = FloorDiv(local, kSecondsPerDay);
  const std::int64_t msInDay = (local - localDay * kSecondsPerDay) * 1000 + subTicks / 10'000;
  return FromDayAndMilliseconds(localDay - kDelphiEpochDays, static_cast<double>(msInDay));
}

}  // namespace vindrel::platform
