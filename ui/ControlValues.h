// What the window's controls mean in a search request: box states, spinner units, dates.
#pragma once

#include <QDate>
#include <QTime>
#include <Qt>
#include <cstdint>

#include "engine/AttributeTable.h"
#include "engine/SearchRequest.h"

namespace vindrel::ui {

// Clear must be off, ticked on, grayed does not matter.
TFileAttributeStatus CheckStateToStatus(Qt::CheckState State);
// The box state that shows a status: the inverse for the three a box can show.
Qt::CheckState StatusToCheckState(TFileAttributeStatus Status);
// The factor of a size unit item: Bytes, KB, MB, GB; 1 for anything else.
std::int64_t SizeUnitFactor(int UnitIndex);
// A spinner position times its unit, in 64-bit arithmetic.
std::int64_t SizeBound(int Position, int UnitIndex);
// A date with no time of day, and a time of day with no date, as date-time values.
platform::TDateTime DateValue(const QDate& Date);
platform::TDateTime TimeValue(const QTime& Time);
// A bound from its two boxes: the ticked date, plus the ticked time of day; 0 with neither.
platform::TDateTime BoundValue(bool DateTicked, const QDate& Date, bool TimeTicked,
                               const QTime& Time);

}  // namespace vindrel::ui
