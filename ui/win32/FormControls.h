// The form's values read from the Win32 controls and written back to them.
#pragma once

#include "ui/win32/Win.h"

#include <functional>
#include <optional>
#include <string>

#include "ui/FormValues.h"

namespace vindrel::ui::win32 {

// Finds a control by its identifier (TControlId).
using TControlLookup = std::function<HWND(int Id)>;

// The size fields are read from their texts, as shown (the up-down's position is clamped to
// its range and lags behind a typed or pasted text).
TFormValues ReadForm(const TControlLookup& Control);
// The warning for a size field whose text is no number; nothing when both are numbers.
std::optional<std::u16string> SizeTextProblem(const TControlLookup& Control);
// Sets every control; a picker is enabled exactly when its box is ticked.
void WriteForm(const TFormValues& Form, const TControlLookup& Control);

// The identifiers of a bound's date box and time box; their pickers are at the matching
// picker identifiers.
int DateBoxId(int Bound);
int TimeBoxId(int Bound);

TPickerDate PickerDate(const SYSTEMTIME& Time);
TPickerTime PickerTime(const SYSTEMTIME& Time);

}  // namespace vindrel::ui::win32
