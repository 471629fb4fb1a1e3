// What the window's controls mean in a search request: box states, spinner units, dates.
#pragma once

#include <cstdint>

#include "engine/AttributeTable.h"
#include "engine/SearchRequest.h"

namespace vindrel::ui {

// A three-state box as the user sees it.
enum class TBoxState { Clear, Grayed, Ticked };

// A date picker's value and a time picker's value, as plain parts.
struct TPickerDate {
  int year = 1899, month = 12, day = 30;
  friend bool operator==(const TPickerDate&, const TPickerDate&) = default;
};
struct TPickerTime {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  friend bool operator==(const TPickerTime&, const TPickerTime&) = default;
};

// True for a day that exists in the proleptic Gregorian calendar, years 1 to 9999.
bool IsValidDate(const TPickerDate& Date);
// True for 00:00:00.000 to 23:59:59.999.
bool IsValidTime(const TPickerTime& Time);

// Clear must be off, ticked on, grayed does not matter.
TFileAttributeStatus BoxStateToStatus(TBoxState State);
// The box state that shows a status: the inverse for the three a box can show.
TBoxState StatusToBoxState(TFileAttributeStatus Status);
// The factor of a size unit item: Bytes, KB, MB, GB; 1 for anything else.
std::int64_t SizeUnitFactor(int UnitIndex);
// A spinner position times its unit, in 64-bit arithmetic.
std::int64_t SizeBound(int Position, int UnitIndex);
// A date with no time of day, and a time of day with no date, as date-time values.
platform::TDateTime DateValue(const TPickerDate& Date);
platform::TDateTime TimeValue(const TPickerTime& Time);
// A bound from its two boxes: the ticked date, plus the ticked time of day; 0 with neither.
platform::TDateTime BoundValue(bool DateTicked, const TPickerDate& Date, bool TimeTicked,
                               const TPickerTime& Time);

}  // namespace vindrel::ui
