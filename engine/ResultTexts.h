// The texts both front ends show for a result and a finished search: the Size and Modified
// columns, the summary line, and the ISO 8601 form of a time for machine-readable output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"

namespace vindrel {

// Date parts written with a pattern of LocaleFormats' fields and the locale's names.
std::u16string FormatDateTime(const platform::DateTimeParts& Parts, std::u16string_view Pattern,
                              const platform::LocaleFormats& Formats);

// "Folder" for an entry with the directory bit, else the size with the locale's separators.
std::u16string SizeColumnText(std::uint32_t Attributes, std::int64_t Size,
                              const platform::LocaleFormats& Formats);
// The locale's short date, then (unless the time is exactly midnight) a space and its long
// time.
std::u16string ModifiedColumnText(platform::TDateTime Modified,
                                  const platform::LocaleFormats& Formats);
// "N folder(s) searched and M file(s) found - S.SSS second(s)", the seconds exact to the
// millisecond with the locale's decimal separator; "Search cancelled - " in front after an
// abort.
std::u16string SummaryText(int Folders, int Files, std::uint64_t ElapsedMs, bool Aborted,
                           const platform::LocaleFormats& Formats);
inline constexpr std::u16string_view kCancelledPrefix = u"Search cancelled - ";
// " - N folder(s) could not be read", for the end of the summary when the walk met folders it
// could not read.
std::u16string UnreadableFoldersText(int Count);
// " - N entries could not be read", likewise for entries the walk passed over because their
// details or content could not be read.
std::u16string UnreadableEntriesText(int Count);

// "YYYY-MM-DDTHH:MM:SS.mmm"; written digit by digit, as three go into every json match.
std::string IsoDateTime(platform::TDateTime Value);
// The same text in a buffer of its own, for a writer that copies it at once: no allocation.
struct TIsoDateTime {
  char text[23];
  std::string_view View() const { return {text, sizeof text}; }
};
TIsoDateTime IsoDateTimeText(platform::TDateTime Value);
// A local time with the offset from UTC in force at its instant `Utc` (the file time it was
// made from): "2024-10-27T02:30:00.000+02:00". Two instants that a clock change shows as one
// local time keep apart by their offsets. An offset of seconds (a zone's local mean time of
// old) is written with them, "+00:19:32", so that the text still names the instant.
struct TIsoDateTimeOffset {
  char text[32];
  std::size_t length = 0;
  std::string_view View() const { return {text, length}; }
};
TIsoDateTimeOffset IsoDateTimeOffsetText(platform::TDateTime Local, platform::FileTime Utc);

}  // namespace vindrel
