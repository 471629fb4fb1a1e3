// Control values as request values.
#include "ui/ControlValues.h"

namespace vindrel::ui {

// Checks picker values and turns pickers, three-state boxes and spinners into the values a search
// request holds. DateValue and TimeValue each encode one half of a bound, and BoundValue adds the
// halves whose boxes are ticked. DateValue reads the month and day as given, so IsValidDate is the
// place to test them first.
bool IsValidDate(const TPickerDate& Date) {
  if (Date.year < 1 || Date.year > 9999 || Date.month < 1 || Date.month > 12 || Date.day < 1)
    return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year through the 400 rule; 1900 is not.
  const bool leap = (Date.year % 4 == 0 && Date.year % 100 != 0) || Date.year % 400 == 0;
  // The month was checked above, so the index stays within 0 to 11.
  const int days = Date.month == 2 && leap ? 29 : kDays[Date.month - 1];
  return Date.day <= days;
}

bool IsValidTime(const TPickerTime& Time) {
  return Time.hour >= 0 && Time.hour < 24 && Time.minute >= 0 && Time.minute < 60 &&
         Time.second >= 0 && Time.second < 60 && Time.millisecond >= 0 && Time.millisecond < 1000;
}

TFileAttributeStatus BoxStateToStatus(TBoxState State) {
  switch (State) {
    case TBoxState::Clear:
      return fsUnset;
    case TBoxState::Ticked:
      return fsSet;
    case TBoxState::Grayed:
      return fsIgnore;
  }
  // Reached only by a value outside the enumerators; it then puts no condition on the attribute.
  return fsIgnore;
}

TBoxState StatusToBoxState(TFileAttributeStatus Status) {
  switch (Status) {
    case fsUnset:
      return TBoxState::Clear;
    case fsSet:
      return TBoxState::Ticked;
    // A status other than set or unset has no box state of its own and shows as grayed.
    default:
      return TBoxState::Grayed;
  }
}

std::int64_t SizeUnitFactor(int UnitIndex) {
  switch (UnitIndex) {
    case 1:
      return 1024;
    case 2:
      return 1024 * 1024;
    case 3:
      return std::int64_t{1024} * 1024 * 1024;
    default:
      return 1;
  }
}

std::int64_t SizeBound(int Position, int UnitIndex) {
  // The product outgrows 32 bits: position 32767 with unit 3 is 35,183,298,347,008.
  return static_cast<std::int64_t>(Position) * SizeUnitFactor(UnitIndex);
}

platform::TDateTime DateValue(const TPickerDate& Date) {
  platform::DateTimeParts parts;
  parts.year = Date.year;
  parts.month = Date.month;
  parts.day = Date.day;
  return platform::EncodeDateTime(parts);
}

platform::TDateTime TimeValue(const TPickerTime& Time) {
  platform::DateTimeParts parts;  // 30 December 1899: the day date-time values count from
  parts.hour = Time.hour;
  parts.minute = Time.minute;
  parts.second = Time.second;
  parts.millisecond = Time.millisecond;
  return platform::EncodeDateTime(parts);
}

platform::TDateTime BoundValue(bool DateTicked, const TPickerDate& Date, bool TimeTicked,
                               const TPickerTime& Time) {
  platform::TDateTime value = DateTicked ? DateValue(Date) : 0;
  // The time is encoded on day zero, so adding it leaves the date's day unchanged.
  if (TimeTicked) value += TimeValue(Time);
  return value;
}

}  // namespace vindrel::ui
