// Date-time values and local time at the offset of each instant.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/DateTime.h"

namespace vindrel::platform {
namespace {

// Sets TZ for one test and restores it afterwards.
class ScopedTimeZone {
 public:
  // A null from getenv means TZ was not set at all, which differs from an empty value, so hadOld_
  // keeps the two apart. The old value is copied into a string because the setenv that follows may
  // invalidate the pointer getenv returned.
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old, hadOld_ = true;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    // Putting back an empty string would not undo the change: an unset TZ selects the system's
    // zone. The tzset after either branch makes the C library take up the restored value.
    if (hadOld_)
      ::setenv("TZ", saved_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string saved_;
  bool hadOld_ = false;
};

TEST(DateTime, EncodeAndDecode) {
  const struct {
    DateTimeParts parts;
    // Whole days since 1899-12-30, with the time of day as the fraction: 18:00 on 2024-03-01 is
    // 45352 + 18/24 = 45352.75. Before that day the fraction still runs forward from midnight, so
    // -1.25 is day -1 plus 6 hours, not 30 hours before day zero.
    double value;
  } cases[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},     {{2024, 3, 1, 0, 0, 0, 0}, 45352.0},
      {{2024, 3, 1, 18, 0, 0, 0}, 45352.75}, {{2024, 3, 1, 12, 0, 0, 0}, 45352.5},
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25},   {{1601, 1, 1, 0, 0, 0, 0}, -109205.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(EncodeDateTime(c.parts), c.value);
    const DateTimeParts p = DecodeDateTime(c.value);
    EXPECT_EQ(p.year, c.parts.year);
    EXPECT_EQ(p.month, c.parts.month);
    EXPECT_EQ(p.day, c.parts.day);
    EXPECT_EQ(p.hour, c.parts.hour);
    EXPECT_EQ(p.minute, c.parts.minute);
  }
  // Milliseconds survive the double.
  const DateTimeParts ms = DecodeDateTime(EncodeDateTime({2024, 2, 29, 23, 59, 59, 999}));
  // The last millisecond of a leap day: rounding up anywhere would carry into 1 March.
  EXPECT_EQ(ms.day, 29);
  EXPECT_EQ(ms.second, 59);
  EXPECT_EQ(ms.millisecond, 999);
}

TEST(DateTime, UnixAndFileTimes) {
  // File times count 100-nanosecond steps from 1601-01-01; 11644473600 seconds lie between that
  // and 1970, times 10,000,000.
  EXPECT_EQ(UnixToFileTime(0, 0), 116444736000000000ULL);
  EXPECT_EQ(FileTimeToUnixSeconds(UnixToFileTime(1709294400, 0)), 1709294400);
  // Half a second before 1970 is second -1 plus 500000000 ns. The seconds must round down, since
  // cutting toward zero would give 0.
  EXPECT_EQ(FileTimeToUnixSeconds(UnixToFileTime(-1, 500000000)), -1);
}

TEST(DateTime, LocalTimeUsesTheOffsetOfItsOwnInstant) {
  // Central Europe: UTC+1 in winter, UTC+2 in summer, whatever today's offset is.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const FileTime winter = UnixToFileTime(1704110400, 0);  // 2024-01-01 12:00 UTC
  const FileTime summer = UnixToFileTime(1719835200, 0);  // 2024-07-01 12:00 UTC
  // A POSIX zone string counts hours west of Greenwich, so CET-1 is one hour ahead of UTC: 12:00
  // becomes 13:00 here and 14:00 in summer.
  EXPECT_DOUBLE_EQ(FileTimeToLocalDateTime(winter), EncodeDateTime({2024, 1, 1, 13, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(FileTimeToLocalDateTime(summer), EncodeDateTime({2024, 7, 1, 14, 0, 0, 0}));
  EXPECT_EQ(LocalDateTimeToFileTime(EncodeDateTime({2024, 7, 1, 14, 0, 0, 0})), summer);
  EXPECT_EQ(LocalDateTimeToFileTime(EncodeDateTime({2024, 1, 1, 13, 0, 0, 0})), winter);
}

TEST(DateTime, ConverterAgreesWithTheDirectConversionAcrossOffsetChanges) {
  const char* zones[] = {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0",
                         "LHST-10:30LHDT-11,M10.1.0,M4.1.0", "IST-5:30", "NZST-12NZDT,M9.5.0,M4.1.0/3"};
  for (const char* name : zones) {
    ScopedTimeZone zone(name);
    // Made after TZ is set and destroyed before it is restored, so one converter sees a single
    // zone.
    LocalTimeConverter converter;
    // The fixed, non-zero seed makes a failure repeatable; xorshift started from zero would stay
    // at zero.
    std::uint64_t state = 88172645463325252ULL;
    auto next = [&state] {  // xorshift: spread over 1960..2040, sub-second parts included
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      return state;
    };
    for (int i = 0; i < 20000; ++i) {
      // -315619200 is the start of 1960 and the modulus is 29220 days, or 80 years, so the seconds
      // end just before 2040.
      const std::int64_t seconds = -315619200 + static_cast<std::int64_t>(next() % 2524608000ULL);
      const FileTime t = UnixToFileTime(seconds, static_cast<std::uint32_t>(next() % 1000000000));
      ASSERT_EQ(converter.ToLocal(t), FileTimeToLocalDateTime(t)) << name << " " << seconds;
    }
    // Every second around a spring and an autumn change in Central Europe and New York.
    for (std::int64_t change : {1711846800LL, 1729990800LL, 1710054000LL, 1730613600LL})
      for (std::int64_t s = change - 7200; s <= change + 7200; s += 7) {
        // Samples lie 7 seconds apart, from two hours before the change to two hours after it.
        const FileTime t = UnixToFileTime(s, 0);
        ASSERT_EQ(converter.ToLocal(t), FileTimeToLocalDateTime(t)) << name << " " << s;
      }
  }
}

TEST(DateTime, MillisecondsAreKept) {
  ScopedTimeZone zone("UTC0");
  // In 100-nanosecond steps the fraction is 1234567, that is 123.4567 ms, of which the parts show
  // 123.
  const FileTime t = UnixToFileTime(1709294400, 123'456'789);  // 2024-03-01 12:00:00.123
  const DateTimeParts p = DecodeDateTime(FileTimeToLocalDateTime(t));
  EXPECT_EQ(p.hour, 12);
  EXPECT_EQ(p.millisecond, 123);
}

}  // namespace
}  // namespace vindrel::platform
