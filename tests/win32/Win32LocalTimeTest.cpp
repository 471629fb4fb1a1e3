// Local time on Windows: each stamp with the offset of its own instant, through the zone's
// rules for that year.
#include <gtest/gtest.h>

#include "platform/DateTime.h"

#include <windows.h>

namespace vindrel::platform {
namespace {

constexpr std::int64_t k2024_01_15_120000 = 1705320000;
constexpr std::int64_t k2024_07_15_120000 = 1721044800;

TEST(Win32LocalTime, EachStampTakesTheOffsetOfItsOwnInstant) {
  TIME_ZONE_INFORMATION zone;
  ASSERT_TRUE(::GetTimeZoneInformationForYear(2024, nullptr, &zone));
  if (zone.StandardDate.wMonth == 0 || zone.DaylightBias == 0)
    GTEST_SKIP() << "the time zone of this machine has no daylight saving";
  long january = 0, july = 0;
  ASSERT_TRUE(UtcOffsetAt(k2024_01_15_120000, january));
  ASSERT_TRUE(UtcOffsetAt(k2024_07_15_120000, july));
  const long standard = -(zone.Bias + zone.StandardBias) * 60;
  const long daylight = -(zone.Bias + zone.DaylightBias) * 60;
  // Daylight saving is in January south of the equator, in July north of it.
  const bool north = zone.DaylightDate.wMonth < zone.StandardDate.wMonth;
  EXPECT_EQ(january, north ? standard : daylight);
  EXPECT_EQ(july, north ? daylight : standard);

  for (const auto& [seconds, offset] :
       {std::pair{k2024_01_15_120000, january}, std::pair{k2024_07_15_120000, july}}) {
    const DateTimeParts local = DecodeDateTime(FileTimeToLocalDateTime(UnixToFileTime(seconds, 0)));
    const long minutes = 12 * 60 + offset / 60;
    EXPECT_EQ(local.hour * 60 + local.minute, minutes) << seconds;
  }
}

TEST(Win32LocalTime, LocalTimesGoBackToTheSameFileTime) {
  for (const std::int64_t seconds : {k2024_01_15_120000, k2024_07_15_120000, std::int64_t{0}}) {
    const FileTime time = UnixToFileTime(seconds, 123'000'000);  // and 123 ms
    const TDateTime local = FileTimeToLocalDateTime(time);
    EXPECT_EQ(DecodeDateTime(local).millisecond, 123);
    EXPECT_EQ(LocalDateTimeToFileTime(local), time) << seconds;
  }
}

TEST(Win32LocalTime, AFileTimeTheSystemCannotSplitGivesZero) {
  EXPECT_EQ(FileTimeToLocalDateTime(0xFFFF'FFFF'FFFF'FFFFull), 0.0);
}

}  // namespace
}  // namespace vindrel::platform
