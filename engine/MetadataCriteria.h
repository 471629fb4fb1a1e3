// Criteria on an entry's metadata: attribute states, time-stamp bounds, size range.
#pragma once

#include <cstdint>

#include "engine/AttributeTable.h"
#include "engine/Persistent.h"
#include "platform/DateTime.h"
#include "platform/FindData.h"

namespace vindrel {

using platform::TDateTime;

class TAttributesCriteria : public TCustomCriteria {
 public:
  TAttributesCriteria() = default;
  const char* ClassName() const noexcept override { return "TAttributesCriteria"; }
  void Assign(const TPersistent* Source) override;
  using TPersistent::Assign;
  void Clear() override;

  bool Matches(std::uint32_t Attr) const;
  // The attribute bits whose state decides a match: those not left as "does not matter".
  std::uint32_t TestedBits() const {
    return fOnAttributes | fOffAttributes | fAnyOnAttributes | fAnyOffAttributes;
  }

  TFileAttributeStatus GetAttributeStatus(int Index) const;
  void SetAttributeStatus(int Index, TFileAttributeStatus Value);

#define VINDREL_ATTRIBUTE_PROPERTY(Name, Caption, Index, Initial, Mask, Stops) \
  TFileAttributeStatus Name() const {                                          \
    return GetAttributeStatus(ai##Name);                                       \
  }                                                                            \
  void Set##Name(TFileAttributeStatus Value) {                                 \
    SetAttributeStatus(ai##Name, Value);                                       \
  }
  VINDREL_FOR_EACH_ATTRIBUTE(VINDREL_ATTRIBUTE_PROPERTY)
#undef VINDREL_ATTRIBUTE_PROPERTY

  // The four masks: bits that must be set, must be clear, of which one must be set, of which
  // one must be clear. A fresh object requires Hidden, System and Directory to be clear.
  std::uint32_t fOnAttributes = 0;
  std::uint32_t fOffAttributes = platform::FILE_ATTRIBUTE_HIDDEN | platform::FILE_ATTRIBUTE_SYSTEM |
                                 platform::FILE_ATTRIBUTE_DIRECTORY;
  std::uint32_t fAnyOnAttributes = 0;
  std::uint32_t fAnyOffAttributes = 0;
};

// True unless V falls outside the bounds, both inclusive. A bound of 0 is none; a whole number
// is a date (its whole day counts), a value below 1 a time of day (any date), anything else an
// instant. Times compare in whole milliseconds.
bool InTimeWindow(TDateTime After, TDateTime Before, TDateTime Value);
// True when some value is in the window: false when After lies past Before, read as
// InTimeWindow reads them (a date from its day's start, as a lower bound, to its day's end, as
// an upper one). A time of day against a date or an instant never empties it: another day's
// hour meets both.
bool TimeWindowCanHold(TDateTime After, TDateTime Before);

class TDateTimeCriteria : public TCustomCriteria {
 public:
  const char* ClassName() const noexcept override { return "TDateTimeCriteria"; }
  void Assign(const TPersistent* Source) override;
  using TPersistent::Assign;
  void Clear() override;

  // Tests the created, modified and accessed times (UTC file times); a time is converted to
  // local time only when one of its bounds is set.
  bool Matches(platform::FileTime Created, platform::FileTime Modified,
               platform::FileTime Accessed) const;
  // Whether any bound is set, so that a match needs the entry's times.
  bool AnyBound() const {
    return fCreatedBefore != 0 || fCreatedAfter != 0 || fModifiedBefore != 0 ||
           fModifiedAfter != 0 || fAccessedBefore != 0 || fAccessedAfter != 0;
  }

  TDateTime CreatedBefore() const { return fCreatedBefore; }
  void SetCreatedBefore(TDateTime Value) { fCreatedBefore = Value; }
  TDateTime CreatedAfter() const { return fCreatedAfter; }
  void SetCreatedAfter(TDateTime Value) { fCreatedAfter = Value; }
  TDateTime ModifiedBefore() const { return fModifiedBefore; }
  void SetModifiedBefore(TDateTime Value) { fModifiedBefore = Value; }
  TDateTime ModifiedAfter() const { return fModifiedAfter; }
  void SetModifiedAfter(TDateTime Value) { fModifiedAfter = Value; }
  TDateTime AccessedBefore() const { return fAccessedBefore; }
  void SetAccessedBefore(TDateTime Value) { fAccessedBefore = Value; }
  TDateTime AccessedAfter() const { return fAccessedAfter; }
  void SetAccessedAfter(TDateTime Value) { fAccessedAfter = Value; }

 private:
  TDateTime fCreatedBefore = 0, fCreatedAfter = 0;
  TDateTime fModifiedBefore = 0, fModifiedAfter = 0;
  TDateTime fAccessedBefore = 0, fAccessedAfter = 0;
  mutable platform::LocalTimeConverter fLocalTimes;  // a criteria object serves one thread
};

class TSizeCriteria : public TCustomCriteria {
 public:
  const char* ClassName() const noexcept override { return "TSizeCriteria"; }
  void Assign(const TPersistent* Source) override;
  using TPersistent::Assign;
  void Clear() override;

  // 0 is no bound on either side.
  bool Matches(std::int64_t Size) const;
  bool AnyBound() const { return fMin != 0 || fMax != 0; }

  std::int64_t Min() const { return fMin; }
  void SetMin(std::int64_t Value) { fMin = Value; }
  std::int64_t Max() const { return fMax; }
  void SetMax(std::int64_t Value) { fMax = Value; }

 private:
  std::int64_t fMin = 0;
  std::int64_t fMax = 0;
};

}  // namespace vindrel
