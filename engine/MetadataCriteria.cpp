// Attribute, time-stamp and size tests.
#include "engine/MetadataCriteria.h"

#include <cmath>

namespace vindrel {

// ---- attributes -------------------------------------------------------------------------

void TAttributesCriteria::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TAttributesCriteria*>(Source);
  if (source == nullptr) return TPersistent::Assign(Source);
  fOnAttributes = source->fOnAttributes;
  fOffAttributes = source->fOffAttributes;
  fAnyOnAttributes = source->fAnyOnAttributes;
  fAnyOffAttributes = source->fAnyOffAttributes;
}

void TAttributesCriteria::Clear() {
  fOnAttributes = fOffAttributes = fAnyOnAttributes = fAnyOffAttributes = 0;
}

bool TAttributesCriteria::Matches(std::uint32_t Attr) const {
  return (Attr & fOnAttributes) == fOnAttributes && (Attr & fOffAttributes) == 0 &&
         (fAnyOnAttributes == 0 || (Attr & fAnyOnAttributes) != 0) &&
         (fAnyOffAttributes == 0 || (~Attr & fAnyOffAttributes) != 0);
}

TFileAttributeStatus TAttributesCriteria::GetAttributeStatus(int Index) const {
  const std::uint32_t bit = 1u << (Index - 1);
  if (fOnAttributes & bit) return fsSet;
  if (fOffAttributes & bit) return fsUnset;
  if (fAnyOnAttributes & bit) return fsAnySet;
  if (fAnyOffAttributes & bit) return fsAnyUnset;
  return fsIgnore;
}

void TAttributesCriteria::SetAttributeStatus(int Index, TFileAttributeStatus Value) {
  const std::uint32_t bit = 1u << (Index - 1);
  fOnAttributes &= ~bit;
  fOffAttributes &= ~bit;
  fAnyOnAttributes &= ~bit;
  fAnyOffAttributes &= ~bit;
  switch (Value) {
    case fsSet:
      fOnAttributes |= bit;
      break;
    case fsUnset:
      fOffAttributes |= bit;
      break;
    case fsAnySet:
      fAnyOnAttributes |= bit;
      break;
    case fsAnyUnset:
      fAnyOffAttributes |= bit;
      break;
    case fsIgnore:
      break;
  }
}

// ---- time stamps ------------------------------------------------------------------------

namespace {

// Where a value lies against a bound (<0 before it, 0 at it, >0 after it), compared in the
// bound's form and in whole milliseconds of the local day: the fraction of a floating day
// count is not exact, and a time stamp exactly at a bound must be at it.
int CompareWithBound(const platform::DayAndTime& value, TDateTime bound) {
  constexpr std::int32_t kLastMsOfDay = 86'399'999;
  const auto order = [](auto a, auto b) { return a < b ? -1 : (a > b ? 1 : 0); };
  if (std::trunc(bound) == 0) {
    // A time of day, whatever the date; one that rounds up to midnight is the day's last moment.
    const platform::DayAndTime time = platform::SplitDateTime(bound);
    return order(value.ms, time.day != 0 ? kLastMsOfDay : time.ms);
  }
  const platform::DayAndTime at = platform::SplitDateTime(bound);
  if (at.ms == 0) return order(value.day, at.day);  // a date: its whole day counts
  if (value.day != at.day) return order(value.day, at.day);
  return order(value.ms, at.ms);
}

}  // namespace

bool TimeWindowCanHold(TDateTime After, TDateTime Before) {
  if (After == 0 || Before == 0) return true;
  constexpr std::int32_t kLastMsOfDay = 86'399'999;
  const bool afterIsTime = std::trunc(After) == 0;
  const bool beforeIsTime = std::trunc(Before) == 0;
  if (afterIsTime != beforeIsTime) return true;
  const platform::DayAndTime after = platform::SplitDateTime(After);
  const platform::DayAndTime before = platform::SplitDateTime(Before);
  if (afterIsTime) {
    // As CompareWithBound: a time that rounds up to midnight is the day's last moment.
    const std::int32_t first = after.day != 0 ? kLastMsOfDay : after.ms;
    const std::int32_t last = before.day != 0 ? kLastMsOfDay : before.ms;
    return first <= last;
  }
  // The earliest moment After lets in against the latest Before lets in.
  const std::int32_t last = before.ms == 0 ? kLastMsOfDay : before.ms;
  if (after.day != before.day) return after.day < before.day;
  return after.ms <= last;
}

bool InTimeWindow(TDateTime After, TDateTime Before, TDateTime Value) {
  const platform::DayAndTime value = platform::SplitDateTime(Value);
  if (Before != 0 && CompareWithBound(value, Before) > 0) return false;
  if (After != 0 && CompareWithBound(value, After) < 0) return false;
  return true;
}

void TDateTimeCriteria::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TDateTimeCriteria*>(Source);
  if (source == nullptr) return TPersistent::Assign(Source);
  fCreatedBefore = source->fCreatedBefore;
  fCreatedAfter = source->fCreatedAfter;
  fModifiedBefore = source->fModifiedBefore;
  fModifiedAfter = source->fModifiedAfter;
  fAccessedBefore = source->fAccessedBefore;
  fAccessedAfter = source->fAccessedAfter;
}

void TDateTimeCriteria::Clear() {
  fCreatedBefore = fCreatedAfter = fModifiedBefore = fModifiedAfter = fAccessedBefore =
      fAccessedAfter = 0;
}

bool TDateTimeCriteria::Matches(platform::FileTime Created, platform::FileTime Modified,
                                platform::FileTime Accessed) const {
  auto test = [this](TDateTime after, TDateTime before, platform::FileTime time) {
    if (after == 0 && before == 0) return true;
    return InTimeWindow(after, before, fLocalTimes.ToLocal(time));
  };
  return test(fCreatedAfter, fCreatedBefore, Created) &&
         test(fModifiedAfter, fModifiedBefore, Modified) &&
         test(fAccessedAfter, fAccessedBefore, Accessed);
}

// ---- size -------------------------------------------------------------------------------

void TSizeCriteria::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TSizeCriteria*>(Source);
  if (source == nullptr) return TPersistent::Assign(Source);
  fMin = source->fMin;
  fMax = source->fMax;
}

void TSizeCriteria::Clear() {
  fMin = fMax = 0;
}

bool TSizeCriteria::Matches(std::int64_t Size) const {
  if (fMin != 0 && Size < fMin) return false;
  if (fMax != 0 && Size > fMax) return false;
  return true;
}

}  // namespace vindrel
