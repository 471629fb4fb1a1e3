// Control values as request values.
#include "ui/ControlValues.h"

namespace vindrel::ui {

TFileAttributeStatus CheckStateToStatus(Qt::CheckState State) {
  switch (State) {
    case Qt::Unchecked:
      return fsUnset;
    case Qt::Checked:
      return fsSet;
    case Qt::PartiallyChecked:
      return fsIgnore;
  }
  return fsIgnore;
}

Qt::CheckState StatusToCheckState(TFileAttributeStatus Status) {
  switch (Status) {
    case fsUnset:
      return Qt::Unchecked;
    case fsSet:
      return Qt::Checked;
    default:
      return Qt::PartiallyChecked;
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
  return static_cast<std::int64_t>(Position) * SizeUnitFactor(UnitIndex);
}

platform::TDateTime DateValue(const QDate& Date) {
  platform::DateTimeParts parts;
  parts.year = Date.year();
  parts.month = Date.month();
  parts.day = Date.day();
  return platform::EncodeDateTime(parts);
}

platform::TDateTime TimeValue(const QTime& Time) {
  platform::DateTimeParts parts;  // 30 December 1899: the day date-time values count from
  parts.hour = Time.hour();
  parts.minute = Time.minute();
  parts.second = Time.second();
  parts.millisecond = Time.msec();
  return platform::EncodeDateTime(parts);
}

platform::TDateTime BoundValue(bool DateTicked, const QDate& Date, bool TimeTicked,
                               const QTime& Time) {
  platform::TDateTime value = DateTicked ? DateValue(Date) : 0;
  if (TimeTicked) value += TimeValue(Time);
  return value;
}

}  // namespace vindrel::ui
