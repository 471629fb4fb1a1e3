// The form's values: what they mean as a search request, how they are remembered, and the
// strict reading of remembered values.
#include <gtest/gtest.h>

#include "MapKeyValues.h"
#include "engine/SearchRequest.h"
#include "ui/FormValues.h"
#include "ui/SettingsValues.h"

using namespace vindrel;
using namespace vindrel::ui;
using vindrel::test::TMapKeyValues;

namespace {

// A fixed today and now, so that the expected defaults do not depend on when the tests run.
const TPickerDate kToday{2024, 5, 17};
const TPickerTime kNow{13, 14, 15, 0};

TFormValues Defaults() {
  return DefaultFormValues(u"/home/me/", kToday, kNow);
}

TEST(ControlValuesTest, DatesThatExist) {
  struct Case {
    TPickerDate date;
    bool valid;
  };
  // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 has one. Year 0 is
  // refused and 9999 accepted.
  const Case cases[] = {
      {{2024, 2, 29}, true},  {{2023, 2, 29}, false}, {{1900, 2, 29}, false}, {{2000, 2, 29}, true},
      {{2024, 4, 31}, false}, {{2024, 12, 31}, true}, {{2024, 13, 1}, false}, {{2024, 0, 1}, false},
      {{0, 1, 1}, false},     {{9999, 12, 31}, true}, {{2024, 1, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidDate(c.date), c.valid)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  EXPECT_TRUE(IsValidTime({23, 59, 59, 999}));
  EXPECT_FALSE(IsValidTime({24, 0, 0, 0}));
  EXPECT_FALSE(IsValidTime({12, 60, 0, 0}));
  EXPECT_FALSE(IsValidTime({12, 0, 0, 1000}));
}

TEST(ControlValuesTest, BoxStatesAndStatuses) {
  EXPECT_EQ(BoxStateToStatus(TBoxState::Clear), fsUnset);
  EXPECT_EQ(BoxStateToStatus(TBoxState::Grayed), fsIgnore);
  EXPECT_EQ(BoxStateToStatus(TBoxState::Ticked), fsSet);
  // Each state must survive the way to a status and back, or a box would change by being read and
  // shown again.
  for (const TBoxState s : {TBoxState::Clear, TBoxState::Grayed, TBoxState::Ticked})
    EXPECT_EQ(StatusToBoxState(BoxStateToStatus(s)), s);
  // The statuses a box cannot show come back grayed.
  EXPECT_EQ(StatusToBoxState(fsAnySet), TBoxState::Grayed);
}

// Compares the untouched form with a default-constructed request, so the two sets of attribute
// defaults cannot drift apart unnoticed.
TEST(FormValuesTest, FirstStartMeansTheDefaultRequest) {
  const TSearchRequest r = RequestFromForm(Defaults());
  const TSearchRequest fresh;
  EXPECT_TRUE(r.Threaded);
  EXPECT_EQ(r.FileName, u"*.txt");
  EXPECT_EQ(r.Location, u"/home/me/");
  EXPECT_TRUE(r.Subfolders);
  EXPECT_EQ(r.Phrase, u"");
  EXPECT_EQ(r.ContentOptions, 0);
  EXPECT_EQ(r.Attributes, fresh.Attributes);
  // A bound of 0 is how the request says that there is no bound, which is why the dates the
  // unticked pickers show must not leak into it.
  for (const platform::TDateTime b : r.Bounds) EXPECT_EQ(b, 0);  // no box ticked
  EXPECT_EQ(r.MinSize, 0);
  EXPECT_EQ(r.MaxSize, 0);
  EXPECT_TRUE(r.Filters.empty());
}

// Sets controls to values unlike the defaults and checks what each becomes in the request. A
// control left out of RequestFromForm would leave its field at the default.
TEST(FormValuesTest, EveryControlReachesTheRequest) {
  TFormValues f = Defaults();
  f.Threaded = false;
  f.Phrase = u"needle";
  f.Negate = true;
  f.CaseSensitive = true;
  f.SizeMin = 10;
  // The unit is an index, each step 1024 times the one before: 0 is Bytes, 1 KB, 2 MB, 3 GB. So 10
  // with unit 2 becomes 10485760 bytes.
  f.SizeMinUnit = 2;  // MB
  f.SizeMax = 3;
  f.SizeMaxUnit = 3;  // GB
  f.Attributes[0] = TBoxState::Ticked;
  f.Attributes[2] = TBoxState::Grayed;
  f.Bounds[biModifiedAfter] = {true, {2024, 1, 2}, true, {3, 4, 5, 0}};
  // The date is filled in but not ticked, so only the time may count. Noon is half a day, hence
  // 0.5 below.
  f.Bounds[biCreatedBefore] = {false, {2024, 1, 2}, true, {12, 0, 0, 0}};
  // The line breaks here are CR LF; neither character may stay in the filters, and the final break
  // must not add an empty one.
  f.Filters = u">*.txt\r\n*.bak\r\n";
  const TSearchRequest r = RequestFromForm(f);
  EXPECT_FALSE(r.Threaded);
  EXPECT_EQ(r.Phrase, u"needle");
  EXPECT_EQ(r.ContentOptions, csoNegate | csoCaseSensitive);
  EXPECT_EQ(r.MinSize, 10 * 1024 * 1024);
  // 3 GB is 3221225472 bytes, more than a 32-bit int holds, so the product has to be worked out in
  // 64 bits.
  EXPECT_EQ(r.MaxSize, 3LL * 1024 * 1024 * 1024);
  EXPECT_EQ(r.Attributes[0], fsSet);
  EXPECT_EQ(r.Attributes[2], fsIgnore);
  EXPECT_DOUBLE_EQ(r.Bounds[biModifiedAfter], platform::EncodeDateTime({2024, 1, 2, 3, 4, 5, 0}));
  // A time without its date is a time of day on the day date-time values count from.
  EXPECT_DOUBLE_EQ(r.Bounds[biCreatedBefore], 0.5);
  EXPECT_EQ(r.Filters, (std::vector<std::u16string>{u">*.txt", u"*.bak"}));
}

// A line break ends a line and does not start another: "a\n" is one line, and a lone "\n" is one
// empty line. Empty lines in the middle are kept, and empty text has no lines at all.
TEST(FormValuesTest, TextLines) {
  struct Case {
    std::u16string_view text;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {u"", {}},
      {u"*.bak", {u"*.bak"}},
      {u"*.bak\n", {u"*.bak"}},
      {u">*.txt\n*.bak\n", {u">*.txt", u"*.bak"}},
      {u"a\n\nb", {u"a", u"", u"b"}},
      {u"a\r\nb\r\n", {u"a", u"b"}},
      {u"\n", {u""}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextLines(c.text), c.lines);
}

// Saves a changed form and restores it over the defaults. A value that was not stored, or not read
// back, would show up as its default.
TEST(FormValuesTest, EverythingComesBack) {
  TFormValues f = Defaults();
  f.FileName = u"*.c;*.h";
  f.Location = u"/src/;/usr/include/";
  f.Subfolders = false;
  f.Phrase = u"TODO";
  f.WholeWord = true;
  // The 123 milliseconds make sure that the stored time keeps its fraction of a second.
  f.Bounds[biAccessedBefore] = {true, {2001, 9, 9}, true, {1, 46, 40, 123}};
  f.SizeMin = 32767;
  f.SizeMinUnit = 0;
  f.SizeMaxUnit = 3;
  f.Attributes[4] = TBoxState::Ticked;
  f.Filters = u"*/build/*\n>*.c\n";
  f.Threaded = false;
  TMapKeyValues store;
  SaveFormValues(f, store);

  const TFormValues back = RestoreFormValues(store, Defaults());
  EXPECT_EQ(back.FileName, f.FileName);
  EXPECT_EQ(back.Location, f.Location);
  EXPECT_EQ(back.Subfolders, f.Subfolders);
  EXPECT_EQ(back.Phrase, f.Phrase);
  EXPECT_EQ(back.WholeWord, f.WholeWord);
  EXPECT_EQ(back.Negate, f.Negate);
  EXPECT_TRUE(back.Bounds[biAccessedBefore].dateTicked);
  EXPECT_EQ(back.Bounds[biAccessedBefore].date, f.Bounds[biAccessedBefore].date);
  EXPECT_EQ(back.Bounds[biAccessedBefore].time, f.Bounds[biAccessedBefore].time);
  EXPECT_EQ(back.SizeMin, 32767);
  EXPECT_EQ(back.SizeMinUnit, 0);
  EXPECT_EQ(back.SizeMaxUnit, 3);
  EXPECT_EQ(back.Attributes, f.Attributes);
  EXPECT_EQ(back.Filters, f.Filters);
  EXPECT_FALSE(back.Threaded);
  // The same request either way.
  const TSearchRequest a = RequestFromForm(f), b = RequestFromForm(back);
  EXPECT_EQ(a.Bounds, b.Bounds);
  EXPECT_EQ(a.Filters, b.Filters);
}

// A date or time that is not ticked is not brought back: the picker takes its value from the form
// passed to RestoreFormValues. Otherwise an old date would greet the user when the box is ticked
// later.
TEST(FormValuesTest, UntickedPickersShowTodayAtTheNextStart) {
  TFormValues f = Defaults();
  f.Bounds[biCreatedAfter] = {false, {1999, 1, 1}, false, {1, 1, 1, 0}};
  TMapKeyValues store;
  SaveFormValues(f, store);
  const TFormValues back = RestoreFormValues(store, Defaults());
  EXPECT_FALSE(back.Bounds[biCreatedAfter].dateTicked);
  EXPECT_EQ(back.Bounds[biCreatedAfter].date, kToday);
  EXPECT_EQ(back.Bounds[biCreatedAfter].time, kNow);
}

TEST(FormValuesTest, TickedPickerThatCannotBeReadComesBackUnticked) {
  // A ticked bound whose value is lost would otherwise search with today in its place.
  TFormValues f = Defaults();
  f.Bounds[biModifiedBefore] = {true, {2001, 2, 3}, true, {4, 5, 6, 0}};
  f.Bounds[biModifiedAfter] = {true, {2001, 2, 3}, true, {4, 5, 6, 0}};
  TMapKeyValues store;
  SaveFormValues(f, store);
  // Replaces good stored values after the save. The first has the right shape but names a day that
  // does not exist; the second is no time at all. Both must count as unreadable.
  store.Put(u"DateTime/ModifiedBeforeDate", u"2001-02-30");
  store.Put(u"DateTime/ModifiedAfterTime", u"noon");
  const TFormValues back = RestoreFormValues(store, Defaults());
  const TBoundValues& before = back.Bounds[biModifiedBefore];
  const TBoundValues& after = back.Bounds[biModifiedAfter];
  EXPECT_FALSE(before.dateTicked);
  EXPECT_EQ(before.date, kToday);
  EXPECT_TRUE(before.timeTicked);  // each box on its own
  EXPECT_EQ(before.time, (TPickerTime{4, 5, 6, 0}));
  EXPECT_TRUE(after.dateTicked);
  EXPECT_FALSE(after.timeTicked);
  EXPECT_EQ(after.time, kNow);
}

// Each stored value is judged on its own: a bad one falls back to the default and leaves its
// neighbours alone. One damaged entry must not cost the user the rest of the form.
TEST(FormValuesTest, NonsenseFallsBackValueByValue) {
  TMapKeyValues store;
  // Stores a full set of good values first, so that only the entries replaced below can cause a
  // fallback.
  SaveFormValues(Defaults(), store);
  store.Put(u"Name/FileName", u"*.md");                       // good
  store.Put(u"Name/Subfolders", u"maybe");                    // bad
  // The size boxes go up to 32767. A larger number is dropped for the default and not cut down to
  // the limit.
  store.Put(u"Size/AtLeast", u"40000");                       // out of range
  store.Put(u"Size/AtMost", u"12");                           // good
  // The units run from 0 to 3. The unit falls back alone, while the 12 stored beside it is still
  // used.
  store.Put(u"Size/AtMostUnit", u"7");                        // out of range
  store.Put(u"Attributes/Hidden", u"on");                     // bad
  store.Put(u"Attributes/Archive", u"clear");                 // good
  store.Put(u"Name/Phrase", u"", TStoredValue::Other);        // not text
  // A value of the number kind serves as a switch too: 0 reads as false, which differs from the
  // default of true.
  store.Put(u"Window/Threaded", u"0", TStoredValue::Number);  // a registry number
  const TFormValues back = RestoreFormValues(store, Defaults());
  const TFormValues d = Defaults();
  EXPECT_EQ(back.FileName, u"*.md");
  EXPECT_EQ(back.Subfolders, d.Subfolders);
  EXPECT_EQ(back.SizeMin, d.SizeMin);
  EXPECT_EQ(back.SizeMax, 12);
  EXPECT_EQ(back.SizeMaxUnit, d.SizeMaxUnit);
  EXPECT_EQ(back.Attributes[2], d.Attributes[2]);   // Hidden
  EXPECT_EQ(back.Attributes[0], TBoxState::Clear);  // Archive
  EXPECT_EQ(back.Phrase, d.Phrase);
  EXPECT_FALSE(back.Threaded);
}

// With nothing stored the form passed in comes back as it is. The changed file name tells these
// current values from the built-in defaults.
TEST(FormValuesTest, EmptyStoreGivesTheCurrentValues) {
  const TMapKeyValues store;
  TFormValues current = Defaults();
  current.FileName = u"*.x";
  const TFormValues back = RestoreFormValues(store, current);
  EXPECT_EQ(back.FileName, u"*.x");
  EXPECT_EQ(back.Location, current.Location);
  EXPECT_EQ(back.Attributes, current.Attributes);
}

// Checks each reader on its own: what it accepts, and what it gives for a missing, malformed or
// out-of-range value. Integers, switches, boxes and texts take a fallback from the caller; dates
// and times come back as an empty optional.
TEST(SettingsValuesTest, Readers) {
  TMapKeyValues s;
  s.Put(u"b1", u"true");
  s.Put(u"b2", u"TRUE");
  s.Put(u"b3", u"1", TStoredValue::Number);
  // Spaces around a number are accepted, but letters after it, as in the next entry, spoil the
  // whole value; its leading 42 is not used.
  s.Put(u"i1", u" 42 ");
  s.Put(u"i2", u"42abc");
  s.Put(u"i3", u"-5");
  // Too large for a 32-bit int, so the reader has to notice the overflow and must not wrap to some
  // number within the range.
  s.Put(u"i4", u"99999999999");
  s.Put(u"d1", u"2024-02-29");
  s.Put(u"d2", u"2023-02-29");
  // Dates need all their digits, so 2024-2-9 is refused although the day exists. The hour in
  // 1:00:00 is refused for the same reason.
  s.Put(u"d3", u"2024-2-9");
  s.Put(u"t1", u"23:59:59.999");
  // The milliseconds may be left out and then read as 0.
  s.Put(u"t2", u"14:30:00");
  s.Put(u"t3", u"24:00:00");
  s.Put(u"t4", u"1:00:00");
  s.Put(u"c1", u"grayed");
  s.Put(u"n1", u"7", TStoredValue::Number);
  s.Put(u"o1", u"", TStoredValue::Other);
  EXPECT_TRUE(ReadBoolSetting(s, u"b1", false));
  // "TRUE" is not recognised, so the fallback decides. Asking with both fallbacks proves this; one
  // call alone could pass by chance.
  EXPECT_FALSE(ReadBoolSetting(s, u"b2", false));
  EXPECT_TRUE(ReadBoolSetting(s, u"b2", true));
  EXPECT_TRUE(ReadBoolSetting(s, u"b3", false));
  EXPECT_TRUE(ReadBoolSetting(s, u"missing", true));
  EXPECT_EQ(ReadIntSetting(s, u"i1", 0, 100, 7), 42);
  // The same 42 with an upper limit of 41 gives the fallback 7 and is not clamped to 41.
  EXPECT_EQ(ReadIntSetting(s, u"i1", 0, 41, 7), 7);
  EXPECT_EQ(ReadIntSetting(s, u"i2", 0, 100, 7), 7);
  EXPECT_EQ(ReadIntSetting(s, u"i3", -10, 10, 7), -5);
  EXPECT_EQ(ReadIntSetting(s, u"i4", 0, 100, 7), 7);
  EXPECT_EQ(ReadIntSetting(s, u"n1", 0, 100, 3), 7);
  EXPECT_EQ(ReadIntSetting(s, u"o1", 0, 100, 3), 3);
  EXPECT_EQ(ReadDateSetting(s, u"d1"), (TPickerDate{2024, 2, 29}));
  EXPECT_FALSE(ReadDateSetting(s, u"d2"));
  EXPECT_FALSE(ReadDateSetting(s, u"d3"));
  EXPECT_EQ(ReadTimeSetting(s, u"t1"), (TPickerTime{23, 59, 59, 999}));
  EXPECT_EQ(ReadTimeSetting(s, u"t2"), (TPickerTime{14, 30, 0, 0}));
  EXPECT_FALSE(ReadTimeSetting(s, u"t3"));
  EXPECT_FALSE(ReadTimeSetting(s, u"t4"));
  EXPECT_EQ(ReadBoxStateSetting(s, u"c1", TBoxState::Ticked), TBoxState::Grayed);
  // The text "true" belongs to switches and is no box state, so the fallback comes back.
  EXPECT_EQ(ReadBoxStateSetting(s, u"b1", TBoxState::Ticked), TBoxState::Ticked);
  EXPECT_EQ(ReadTextSetting(s, u"n1", u"x"), u"x");  // a number is not text
  EXPECT_EQ(ReadTextSetting(s, u"o1", u"x"), u"x");
  EXPECT_EQ(ReadTextSetting(s, u"b1", u"x"), u"true");
}

// What the text functions write must be what the strict readers accept. Year 7, second 9 and 5
// milliseconds need zeros in front; without them the readers would refuse the program's own
// output.
TEST(SettingsValuesTest, WrittenFormsReadBack) {
  TMapKeyValues s;
  const TPickerDate date{7, 1, 2};
  const TPickerTime time{0, 0, 9, 5};
  s.SetValue(u"d", DateSettingText(date));
  s.SetValue(u"t", TimeSettingText(time));
  s.SetValue(u"i", IntSettingText(-123));
  EXPECT_EQ(DateSettingText(date), u"0007-01-02");
  EXPECT_EQ(TimeSettingText(time), u"00:00:09.005");
  EXPECT_EQ(ReadDateSetting(s, u"d"), date);
  EXPECT_EQ(ReadTimeSetting(s, u"t"), time);
  EXPECT_EQ(ReadIntSetting(s, u"i", -1000, 0, 1), -123);
  for (const TBoxState b : {TBoxState::Clear, TBoxState::Grayed, TBoxState::Ticked}) {
    s.SetValue(u"b", BoxStateSettingText(b));
    // The fallback is picked to differ from the state stored, Clear for Grayed and Grayed for the
    // others. A failed read therefore cannot pass as a good one.
    EXPECT_EQ(
        ReadBoxStateSetting(s, u"b", TBoxState::Grayed == b ? TBoxState::Clear : TBoxState::Grayed),
        b);
  }
}

TEST(WindowLayoutTest, SizesAndWidthsWithinTheirLimits) {
  const TWindowLayout current{600, 450, 130, 70, 120};
  TMapKeyValues store;
  SaveWindowLayout({800, 700, 200, 90, 150}, store);
  // 560 and 400 are the least width and height accepted; the current layout supplies whatever the
  // store cannot.
  const TWindowLayout back = RestoreWindowLayout(store, current, 560, 400);
  EXPECT_EQ(back.width, 800);
  EXPECT_EQ(back.height, 700);
  EXPECT_EQ(back.nameColumn, 200);
  EXPECT_EQ(back.sizeColumn, 90);
  EXPECT_EQ(back.modifiedColumn, 150);

  // Width 100 is below 560, and the height, the 3 and the 5000 are out of range as well. Each is
  // replaced by its current value, not moved to the nearest limit, while the column width of 16 is
  // still accepted.
  SaveWindowLayout({100, 99999, 3, 5000, 16}, store);
  const TWindowLayout clipped = RestoreWindowLayout(store, current, 560, 400);
  EXPECT_EQ(clipped.width, 600);   // below the minimum
  EXPECT_EQ(clipped.height, 450);  // beyond any screen
  EXPECT_EQ(clipped.nameColumn, 130);
  EXPECT_EQ(clipped.sizeColumn, 70);
  EXPECT_EQ(clipped.modifiedColumn, 16);
}

}  // namespace

namespace {

// FormProblem returns the sentence to show the user, or nothing when the search can start. The
// full wording is compared, with the numbers and units as entered.
TEST(FormValuesTest, ProblemsAreSaidBeforeASearch) {
  struct Case {
    int min, minUnit, max, maxUnit;
    std::u16string_view problem;  // empty: none
  };
  // Sizes are compared in bytes, not as typed: 2048 Bytes equal 2 KB and pass, 2049 do not, and 1
  // GB is 1024 MB and so exceeds 1023 MB. An At Most of 0 sets no limit. 32767 GB is about 2 to
  // the power of 45 bytes, so the comparison needs 64 bits.
  const Case cases[] = {
      {0, 1, 0, 1, u""},
      {10, 1, 5, 1, u"At Least (10 KB) is more than At Most (5 KB): no file could match."},
      {10, 1, 0, 1, u""},  // At Most 0 is no bound
      {5, 2, 5, 2, u""},   // equal bounds: files of exactly that size
      {2048, 0, 2, 1, u""},
      {2049, 0, 2, 1, u"At Least (2049 Bytes) is more than At Most (2 KB): no file could match."},
      {1, 3, 1023, 2, u"At Least (1 GB) is more than At Most (1023 MB): no file could match."},
      {40000, 1, 0, 1, u"At Least must be a number from 0 to 32767; 40000 is not."},
      {0, 1, 32768, 0, u"At Most must be a number from 0 to 32767; 32768 is not."},
      {32767, 3, 32767, 3, u""},
  };
  for (const Case& c : cases) {
    TFormValues f = Defaults();
    f.SizeMin = c.min;
    f.SizeMinUnit = c.minUnit;
    f.SizeMax = c.max;
    f.SizeMaxUnit = c.maxUnit;
    const std::optional<std::u16string> problem = FormProblem(f);
    if (c.problem.empty())
      EXPECT_FALSE(problem) << c.min << " " << c.max;
    else
      EXPECT_EQ(problem.value_or(u"(none)"), c.problem);
  }
}

// Covers ranges that contradict themselves. Dates are compared with dates, and times alone with
// times alone; a lone time against a date is never a contradiction, since the time can fall on
// another day.
TEST(FormValuesTest, ADateRangeNoFileCanFallInIsSaid) {
  // One stamp's After and Before, each a date, a time of day or both ("" for unticked).
  struct Bound {
    std::optional<TPickerDate> date;
    std::optional<TPickerTime> time;
  };
  struct Case {
    std::size_t stamp;  // 0 Created, 1 Modified, 2 Accessed
    Bound after, before;
    std::u16string_view problem;  // empty: none
  };
  const TPickerDate jan1{2021, 1, 1}, jan2{2021, 1, 2};
  const TPickerTime t0930{9, 30, 0, 0}, t1430{14, 30, 0, 0}, t1430ms{14, 30, 0, 5};
  const TPickerTime midnight{0, 0, 0, 0};
  // A Before with only a date reaches to the end of that day, and an After with only a date starts
  // at its midnight. So After 14:30 and Before on the same date leave the afternoon. Messages show
  // the time only when it is ticked, and milliseconds only when they are not zero.
  const Case cases[] = {
      {1,
       {jan2, {}},
       {jan1, {}},
       u"Modified: After (2021-01-02) is later than Before (2021-01-01): no file could match."},
      {0,
       {jan2, {}},
       {jan1, {}},
       u"Created: After (2021-01-02) is later than Before (2021-01-01): no file could match."},
      {2,
       {jan2, {}},
       {jan1, {}},
       u"Accessed: After (2021-01-02) is later than Before (2021-01-01): no file could match."},
      {1, {jan1, {}}, {jan2, {}}, u""},
      {1, {jan1, {}}, {jan1, {}}, u""},        // one whole day
      {1, {jan1, t1430}, {jan1, {}}, u""},     // that day's afternoon
      {1, {jan1, {}}, {jan1, t0930}, u""},     // that day's morning
      {1, {jan1, t0930}, {jan1, t0930}, u""},  // one moment
      {1,
       {jan1, t1430},
       {jan1, t0930},
       u"Modified: After (2021-01-01 14:30:00) is later than Before (2021-01-01 09:30:00): no "
       u"file could match."},
      {1,
       {jan2, t0930},
       {jan1, t1430},
       u"Modified: After (2021-01-02 09:30:00) is later than Before (2021-01-01 14:30:00): no "
       u"file could match."},
      {1,
       {jan1, t1430ms},
       {jan1, t1430},
       u"Modified: After (2021-01-01 14:30:00.005) is later than Before (2021-01-01 14:30:00): "
       u"no file could match."},
      // Midnight ticked is the whole day, as the search reads it.
      {1, {jan1, t1430}, {jan1, midnight}, u""},
      {1,
       {{}, t1430},
       {{}, t0930},
       u"Modified: After (14:30:00) is later than Before (09:30:00): no file could match."},
      {1, {{}, t0930}, {{}, t1430}, u""},
      // A time of day against a date: another day's hour meets both.
      {1, {{}, t1430}, {jan1, t0930}, u""},
      {1, {jan2, {}}, {{}, t0930}, u""},
      // One side unticked: no range.
      {1, {jan2, {}}, {{}, {}}, u""},
      {1, {{}, {}}, {jan1, {}}, u""},
  };
  for (const Case& c : cases) {
    TFormValues f = Defaults();
    // Bounds lie in pairs, Before at the even index and After at the odd one. For Modified, stamp
    // 1, that is 2 for Before and 3 for After.
    TBoundValues& after = f.Bounds[2 * c.stamp + 1];
    TBoundValues& before = f.Bounds[2 * c.stamp];
    // Sets the tick from the presence of a value. An unticked picker keeps the default date or
    // time, which FormProblem has to ignore.
    const auto set = [](TBoundValues& b, const Bound& v) {
      b.dateTicked = v.date.has_value();
      if (v.date) b.date = *v.date;
      b.timeTicked = v.time.has_value();
      if (v.time) b.time = *v.time;
    };
    set(after, c.after);
    set(before, c.before);
    const std::optional<std::u16string> problem = FormProblem(f);
    // The streamed message is evaluated only when the expectation fails, and then the optional
    // holds a value, so reading it is valid.
    if (c.problem.empty())
      EXPECT_FALSE(problem) << std::string(problem->begin(), problem->end());
    else
      EXPECT_EQ(problem.value_or(u"(none)"), c.problem);
  }
}

}  // namespace

namespace {

TEST(WindowLayoutTest, NameSharesWithLocation) {
  struct Case {
    int list, size, modified, least, name;
  };
  // The cases fit a share of two fifths of what Size and Modified leave. For 1200 that is (1200 -
  // 70 - 120) * 0.4 = 404; for 528 it is 135.2, given as 135. For 300 the share would be 44, so
  // the floor of 130 applies, and a larger least width overrides both.
  const Case cases[] = {
      {528, 70, 120, 0, 135},     // the first window: a little more than 130
      {1200, 70, 120, 0, 404},    // a wide one: Name grows with it
      {300, 70, 120, 0, 130},     // never below 130
      {1200, 70, 120, 500, 500},  // nor below what the header needs
  };
  for (const Case& c : cases)
    EXPECT_EQ(FittedNameColumn(c.list, c.size, c.modified, c.least), c.name) << c.list;
}

}  // namespace
