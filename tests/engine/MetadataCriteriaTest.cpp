// Attribute states, size bounds and time windows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/MetadataCriteria.h"
#include "platform/DateTime.h"

namespace vindrel {
namespace {

using namespace platform;

// A fresh object demands that hidden (0x2), system (0x4) and directory (0x10) are off and ignores
// the rest. The value 0x22 is hidden plus archive: it is rejected for the hidden bit, although
// archive alone (0x20) passes.
TEST(AttributesCriteria, FreshAndCleared) {
  TAttributesCriteria fresh;
  for (std::uint32_t rejected : {0x10u, 0x22u, 0x4u})
    EXPECT_FALSE(fresh.Matches(rejected)) << rejected;
  for (std::uint32_t accepted : {0x20u, 0x1u, 0x80u})
    EXPECT_TRUE(fresh.Matches(accepted)) << accepted;
  EXPECT_EQ(fresh.Hidden(), fsUnset);
  EXPECT_EQ(fresh.System(), fsUnset);
  EXPECT_EQ(fresh.Directory(), fsUnset);
  EXPECT_EQ(fresh.Readonly(), fsIgnore);
  TAttributesCriteria cleared;
  cleared.Clear();
  for (std::uint32_t any : {0u, 0x10u, 0x16u, 0xFFFFFFFFu}) EXPECT_TRUE(cleared.Matches(any));
  EXPECT_EQ(cleared.Hidden(), fsIgnore);
}

// fsSet and fsUnset bind each attribute by itself, while the "any" states work as a group. With
// hidden and system both fsAnySet, one of the two bits is enough; with read-only and archive both
// fsAnyUnset, an entry fails only when it carries both.
TEST(AttributesCriteria, StatesAndGroups) {
  const struct {
    std::vector<std::pair<int, TFileAttributeStatus>> states;
    std::uint32_t attributes;
    bool matches;
  } rows[] = {
      {{{aiHidden, fsAnySet}, {aiSystem, fsAnySet}}, FILE_ATTRIBUTE_HIDDEN, true},
      {{{aiHidden, fsAnySet}, {aiSystem, fsAnySet}}, FILE_ATTRIBUTE_SYSTEM, true},
      {{{aiHidden, fsAnySet}, {aiSystem, fsAnySet}},
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
       true},
      {{{aiHidden, fsAnySet}, {aiSystem, fsAnySet}}, FILE_ATTRIBUTE_NORMAL, false},
      {{{aiReadonly, fsAnyUnset}, {aiArchive, fsAnyUnset}},
       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE,
       false},
      {{{aiReadonly, fsAnyUnset}, {aiArchive, fsAnyUnset}}, FILE_ATTRIBUTE_READONLY, true},
      {{{aiReadonly, fsAnyUnset}, {aiArchive, fsAnyUnset}}, 0, true},
      {{{aiDirectory, fsSet}}, FILE_ATTRIBUTE_DIRECTORY, true},
      {{{aiDirectory, fsSet}}, FILE_ATTRIBUTE_NORMAL, false},
      {{{aiReparsePoint, fsSet}, {aiDirectory, fsUnset}}, FILE_ATTRIBUTE_REPARSE_POINT, true},
      {{{aiReparsePoint, fsSet}, {aiDirectory, fsUnset}},
       FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY,
       false},
      {{{aiVirtual, fsSet}}, FILE_ATTRIBUTE_VIRTUAL, true},
  };
  for (const auto& r : rows) {
    TAttributesCriteria criteria;
    // Clear() makes each attribute the row does not name ignored. A fresh object would still
    // demand that hidden, system and directory are off.
    criteria.Clear();
    for (const auto& [index, state] : r.states) criteria.SetAttributeStatus(index, state);
    EXPECT_EQ(criteria.Matches(r.attributes), r.matches) << std::hex << r.attributes;
  }
}

TEST(AttributesCriteria, LastWriteWinsAndBitsLiveInOneMask) {
  TAttributesCriteria criteria;
  criteria.SetReadonly(fsSet);
  criteria.SetReadonly(fsUnset);
  EXPECT_EQ(criteria.Readonly(), fsUnset);
  // The second write must take the read-only bit out of the "on" mask as well as add it to the
  // "off" mask; a bit left in both could never be satisfied. The off mask is then the default 0x16
  // plus read-only 0x1, which makes 0x17.
  EXPECT_EQ(criteria.fOnAttributes, 0u);
  EXPECT_EQ(criteria.fOffAttributes, 0x17u);
  criteria.SetReadonly(fsIgnore);
  EXPECT_EQ(criteria.fOffAttributes, 0x16u);
  for (int index : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17})
    for (auto state : {fsIgnore, fsSet, fsUnset, fsAnySet, fsAnyUnset}) {
      // Nothing is reset between the states, so each write must also remove what the state before
      // it left behind.
      criteria.SetAttributeStatus(index, state);
      EXPECT_EQ(criteria.GetAttributeStatus(index), state);
    }
}

// Both bounds are inclusive, and a bound of zero is no bound. A negative maximum is still a bound
// and rejects size 0, while a negative minimum lets it through. Crossed bounds are not swapped:
// with 2048 and 1024, a size of 1500 fails because it is below the minimum.
TEST(SizeCriteria, Bounds) {
  const struct {
    std::int64_t min, max, size;
    bool matches;
  } rows[] = {
      {1024, 0, 1023, false},  {1024, 0, 1024, true},     {1024, 0, INT64_MAX, true},
      {0, 1024, 1024, true},   {0, 1024, 1025, false},    {0, 0, 0, true},
      {0, 0, INT64_MAX, true}, {2048, 1024, 1500, false}, {0, -1, 0, false},
      {-5, 0, 0, true},        {0, 0, -1, true},
  };
  for (const auto& r : rows) {
    TSizeCriteria criteria;
    criteria.SetMin(r.min);
    criteria.SetMax(r.max);
    EXPECT_EQ(criteria.Matches(r.size), r.matches) << r.min << ".." << r.max << " " << r.size;
  }
}

// A time of day alone, and an instant on 1 March 2024, as the window and the command line
// make them.
double TimeOfDay(int h, int m, int s = 0, int ms = 0) {
  // 30 December 1899 is day zero of this scale, so only the fraction of a day is left: 14:30 gives
  // 14.5 / 24, about 0.604.
  return EncodeDateTime({1899, 12, 30, h, m, s, ms});
}
double OnMarch1(int h, int m, int s = 0, int ms = 0) {
  return EncodeDateTime({2024, 3, 1, h, m, s, ms});
}

// A bound of 0 is no bound, a bound below 1 is a time of day that applies on any date, and a whole
// number is a date. A date as the upper bound takes in its whole day, so 18:00 on 1 March passes
// `before` = march1 and the next midnight does not. Both bounds must hold, and a window of times
// does not wrap past midnight: 23:00 fails 22:00 to 06:00 because it is later than 06:00.
TEST(InTimeWindow, WorkedExamples) {
  const double march1 = 45352;  // 1 March 2024
  const struct {
    double after, before, value;
    bool result;
  } rows[] = {
      {0, march1, march1 + 0.75, true},
      {0, march1, march1 + 1, false},
      {march1, 0, 45351.99, false},
      {march1, 0, march1, true},
      {0, 0.5, march1 + 0.5, true},
      {0, 0.5, 40000.75, false},
      {0.25, 0.5, 40000 + 9.5 / 24, true},
      {22.0 / 24, 0.25, 40000 + 23.0 / 24, false},
      {22.0 / 24, 0.25, 40000 + 1.0 / 24, false},
      {0, march1 + 0.5, march1 + 0.5, true},
      {0, march1 + 0.5, march1 + 0.75, false},
      {march1 + 0.5, march1, march1 + 0.9, true},
      {0, 0, 12345.678, true},
      // A stamp exactly at a time-of-day bound is inside it, from either side.
      {TimeOfDay(14, 30), 0, OnMarch1(14, 30), true},
      {0, TimeOfDay(14, 30), OnMarch1(14, 30), true},
      {TimeOfDay(14, 30), TimeOfDay(14, 30), OnMarch1(14, 30), true},
      {TimeOfDay(14, 30), 0, OnMarch1(14, 29, 59, 999), false},
      {0, TimeOfDay(14, 30), OnMarch1(14, 30, 0, 1), false},
      {OnMarch1(14, 30), OnMarch1(14, 30), OnMarch1(14, 30), true},
      {TimeOfDay(23, 59, 59, 999), 0, OnMarch1(23, 59, 59, 999), true},
      {0, TimeOfDay(23, 59, 59, 999), OnMarch1(23, 59, 59, 999), true},
      {TimeOfDay(23, 59, 59, 999), 0, OnMarch1(23, 59, 59, 998), false},
      {0, TimeOfDay(23, 59, 59, 999), march1 + 1, true},  // 2 March, 00:00
      // Midnight is the first moment of its day: before every time of day, on its date.
      {0, TimeOfDay(0, 0, 0, 1), OnMarch1(0, 0), true},
      {TimeOfDay(0, 0, 0, 1), 0, OnMarch1(0, 0), false},
      {march1, march1, OnMarch1(0, 0), true},
      {0, march1 - 1, OnMarch1(0, 0), false},
  };
  for (const auto& r : rows)
    EXPECT_EQ(InTimeWindow(r.after, r.before, r.value), r.result)
        << r.after << " " << r.before << " " << r.value;
}

// A stamp with a date in it has fewer bits left for its time than a time of day alone: near 45352
// the steps of a double are about 0.6 microseconds. The two fractions for one minute can therefore
// differ slightly, and a plain comparison could put a stamp outside its own bound. The loop starts
// at minute 1 because midnight as a bound is 0, which means no bound.
TEST(InTimeWindow, EveryMinuteOfTheDayIsInsideItsOwnBound) {
  const struct {
    int year, month, day;
  } dates[] = {{2024, 3, 1}, {1999, 12, 31}, {2038, 1, 19}, {1980, 7, 4}};
  for (const auto& d : dates)
    for (int minute = 1; minute < 24 * 60; ++minute) {
      const int h = minute / 60, m = minute % 60;
      const double bound = TimeOfDay(h, m);
      const double stamp = EncodeDateTime({d.year, d.month, d.day, h, m, 0, 0});
      EXPECT_TRUE(InTimeWindow(bound, 0, stamp)) << d.year << " " << h << ":" << m;
      EXPECT_TRUE(InTimeWindow(0, bound, stamp)) << d.year << " " << h << ":" << m;
      // For 14:30 this gives 14:29:59.999. It limits the tolerance: whatever absorbs the rounding
      // must stay below one millisecond. As the minutes start at 1, the earlier stamp stays on the
      // same date.
      const int before = minute - 1;  // the millisecond before the stamp
      const double earlier =
          EncodeDateTime({d.year, d.month, d.day, before / 60, before % 60, 59, 999});
      EXPECT_FALSE(InTimeWindow(bound, 0, earlier)) << d.year << " " << h << ":" << m;
    }
}

// With the zone set to UTC, local time equals the UTC times noted beside the stamps, so the
// results do not depend on the machine. Matches takes the created, modified and accessed stamps in
// that order, and each is held against its own pair of bounds.
TEST(DateTimeCriteria, TestsEachStampInLocalTime) {
  ::setenv("TZ", "UTC0", 1);
  ::tzset();
  const FileTime march1Noon = UnixToFileTime(1709294400, 0);  // 2024-03-01 12:00 UTC
  const FileTime feb1 = UnixToFileTime(1706788800, 0);        // 2024-02-01 12:00 UTC
  TDateTimeCriteria criteria;
  EXPECT_TRUE(criteria.Matches(0, 0, 0));
  criteria.SetModifiedAfter(45352);  // from 1 March
  EXPECT_TRUE(criteria.Matches(feb1, march1Noon, feb1));
  // Only the modified stamp is too early here; the March dates in the other two places must not
  // make up for it.
  EXPECT_FALSE(criteria.Matches(march1Noon, feb1, march1Noon));
  criteria.SetCreatedBefore(45352 + 0.25);  // up to 1 March 06:00
  // Created at 12:00 on 1 March, past the bound of 06:00 that day, while the modified stamp still
  // passes.
  EXPECT_FALSE(criteria.Matches(march1Noon, march1Noon, feb1));
  EXPECT_TRUE(criteria.Matches(feb1, march1Noon, feb1));
  criteria.SetAccessedAfter(0.75);  // time of day from 18:00
  // The same stamps passed just before, so the new bound alone rejects them: the access was at
  // 12:00, earlier than 18:00, and its date plays no part.
  EXPECT_FALSE(criteria.Matches(feb1, march1Noon, feb1));
  TDateTimeCriteria copy;
  copy.Assign(criteria);
  EXPECT_EQ(copy.AccessedAfter(), 0.75);
  EXPECT_EQ(copy.CreatedBefore(), 45352.25);
  copy.Clear();
  // The copied bounds would reject these stamps, modified in February and accessed at noon, so a
  // pass shows that Clear() dropped them.
  EXPECT_TRUE(copy.Matches(feb1, feb1, feb1));
  ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace vindrel
