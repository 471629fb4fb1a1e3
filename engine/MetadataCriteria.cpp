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

bool InTimeWindow(TDateTime After, TDateTime Before, TDateTime Value) {
  const double valueDay = std::trunc(Value);
  const double valueTime = Value - valueDay;
  if (Before != 0) {
    const double day = std::trunc(Before);
    const double time = Before - day;
    if (time == 0) {
      if (!(valueDay <= Before)) return false;
    } else if (day == 0) {
      if (!(valueTime <= Before)) return false;
    } else if (!(Value <= Before)) {
      return false;
    }
  }
  if (After != 0) {
    const double day = std::trunc(After);
    const double time = After - day;
    if (time == 0) {
      if (!(valueDay >= After)) return false;
    } else if (day == 0) {
      if (!(valueTime >= After)) return false;
    } else if (!(Value >= After)) {
      return false;
    }
  }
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
