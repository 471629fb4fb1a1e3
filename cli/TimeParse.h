// Reading the time bounds of the command line: a date, a time of day, or both.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/DateTime.h"

namespace vindrel::cli {

// "YYYY-MM-DD" gives a whole number (the day), "HH:MM[:SS[.mmm]]" a fraction below 1 (a time
// of day on any date), and a date and a time joined by "T" or a space the instant itself, all
// in local time. Nothing else is accepted: no value comes back for a malformed text or a
// field out of range. Years run from 1900 to 9999.
std::optional<platform::TDateTime> ParseTimeBound(std::string_view text);

// A span of time as fd writes it: a number and a unit, repeated ("2d", "1h30min", "90 s");
// the units are s/sec/second(s), m/min/minute(s), h/hour(s), d/day(s), w/week(s), M/month(s)
// (30.44 days) and y/year(s) (365.25 days). The length in seconds, or no value for a malformed
// text or a span beyond ten thousand years.
std::optional<std::int64_t> ParseTimeSpan(std::string_view text);

// True when no time lies on or after `after` and on or before `before` (bounds as
// ParseTimeBound gives them; a date counts as its whole day). A time of day beside a date
// can always be met, and so can a missing bound (0).
bool NoTimeBetween(platform::TDateTime after, platform::TDateTime before);

}  // namespace vindrel::cli
