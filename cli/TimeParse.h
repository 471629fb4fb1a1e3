// Reading the time bounds of the command line: a date, a time of day, or both.
#pragma once

#include <optional>
#include <string_view>

#include "platform/DateTime.h"

namespace vindrel::cli {

// "YYYY-MM-DD" gives a whole number (the day), "HH:MM[:SS[.mmm]]" a fraction below 1 (a time
// of day on any date), and a date and a time joined by "T" or a space the instant itself, all
// in local time. Nothing else is accepted: no value comes back for a malformed text or a
// field out of range. Years run from 1900 to 9999.
std::optional<platform::TDateTime> ParseTimeBound(std::string_view text);

}  // namespace vindrel::cli
