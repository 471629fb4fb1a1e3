// The texts of the result columns and the summary, in a locale's formats.
#include <gtest/gtest.h>

#include "engine/ResultTexts.h"
#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"
#include "platform/Unicode.h"

namespace vindrel {
namespace {

// The whole part counts days and the fraction is the time of day, so adding 0.75 gives 18:00:00
// and adding 1 / kMsPerDay gives one millisecond past midnight.
constexpr double kMarch1st2024 = 45352;  // days since 1899-12-30, a Friday
constexpr double kMsPerDay = 86400000.0;

std::string Utf8(const std::u16string& text) {
  return platform::Utf16ToUtf8(text);
}

// Fields not set here keep the C locale's values. Months count from zero, so index 2 is March.
platform::LocaleFormats German() {
  platform::LocaleFormats f = platform::CLocaleFormats();
  f.thousandsSeparator = u".";
  f.decimalSeparator = u",";
  f.shortDate = u"dd.MM.yy";
  f.longTime = u"HH:mm:ss";
  f.shortMonths[2] = u"M\u00e4r";
  return f;
}

TEST(ResultTexts, SizeColumn) {
  const platform::LocaleFormats c = platform::CLocaleFormats();
  // The 0x10 bit alone decides for "Folder": the size of 4096 is not shown, and further bits such
  // as 0x2 change nothing.
  EXPECT_EQ(Utf8(SizeColumnText(0x10, 4096, c)), "Folder");
  EXPECT_EQ(Utf8(SizeColumnText(0x10 | 0x2, 0, c)), "Folder");
  EXPECT_EQ(Utf8(SizeColumnText(0x80, 1023, c)), "1,023 Bytes");
  // 1280 / 1024 is exactly 1.25, so this row pins the rounding of a tie: it goes up to 1.3, where
  // rounding half to even would give 1.2.
  EXPECT_EQ(Utf8(SizeColumnText(0x80, 1280, c)), "1.3 KB");
  EXPECT_EQ(Utf8(SizeColumnText(0x80, 5 * 1073741824LL, German())), "5,0 GB");
  EXPECT_EQ(Utf8(SizeColumnText(0x80, 1023, German())), "1.023 Bytes");
}

TEST(ResultTexts, ModifiedColumnInTheCLocale) {
  const platform::LocaleFormats c = platform::CLocaleFormats();
  EXPECT_EQ(Utf8(ModifiedColumnText(kMarch1st2024, c)), "1 Mar 2024");  // midnight: date alone
  EXPECT_EQ(Utf8(ModifiedColumnText(kMarch1st2024 + 0.75, c)), "1 Mar 2024 18:00:00");
  // One millisecond past midnight still shows a time, although it reads 00:00:00: the time is left
  // out for an exact midnight, not for a text of zeros.
  EXPECT_EQ(Utf8(ModifiedColumnText(kMarch1st2024 + 1 / kMsPerDay, c)), "1 Mar 2024 00:00:00");
  EXPECT_EQ(Utf8(ModifiedColumnText(kMarch1st2024 + 0.75, German())), "01.03.24 18:00:00");
}

TEST(ResultTexts, DatePatterns) {
  platform::LocaleFormats f = platform::CLocaleFormats();
  f.am = u"am";
  f.pm = u"pm";
  // The values run from year to millisecond with no weekday among them, so the day names expected
  // below follow from the date.
  const platform::DateTimeParts morning{2024, 3, 1, 9, 5, 7, 40};
  const platform::DateTimeParts evening{2024, 12, 29, 23, 59, 59, 999};
  const platform::DateTimeParts midnight{1999, 1, 3, 0, 0, 0, 0};
  const struct {
    const platform::DateTimeParts& when;
    std::u16string_view pattern;
    const char* text;
  } rows[] = {
      {morning, u"d/M/yy", "1/3/24"},
      {morning, u"dd.MM.yyyy", "01.03.2024"},
      {morning, u"ddd d MMM", "Fri 1 Mar"},
      {morning, u"dddd, MMMM d", "Friday, March 1"},
      {evening, u"dddd", "Sunday"},
      {midnight, u"ddd", "Sun"},
      {morning, u"H:mm:ss", "9:05:07"},
      {morning, u"HH:m:s", "09:5:7"},
      {evening, u"h:mm AP", "11:59 PM"},
      {evening, u"h:mm ap", "11:59 pm"},
      {midnight, u"h:mm A", "12:00 AM"},
      {evening, u"h:mm", "23:59"},  // no day half: h counts to 23
      {morning, u"ss.zzz", "07.040"},
      {morning, u"s.z", "7.04"},
      {midnight, u"s.z", "0.0"},
      {morning, u"'at' h 'o''clock'", "at 9 o'clock"},
      {morning, u"yyyy'y'", "2024y"},
      {morning, u"''d''", "'1'"},
      {evening, u"dd/MM/yyyy HH:mm:ss.zzz", "29/12/2024 23:59:59.999"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Utf8(FormatDateTime(row.when, row.pattern, f)), row.text)
        << Utf8(std::u16string(row.pattern));
}

TEST(ResultTexts, Summary) {
  const platform::LocaleFormats c = platform::CLocaleFormats();
  EXPECT_EQ(Utf8(SummaryText(3, 12, 1234, false, c)),
            "3 folder(s) searched and 12 file(s) found - 1.234 second(s)");
  EXPECT_EQ(Utf8(SummaryText(0, 0, 5, true, c)),
            "Search cancelled - 0 folder(s) searched and 0 file(s) found - 0.005 second(s)");
  // 61000 ms are 61 seconds; the comma here is the German decimal separator, not a thousands mark.
  EXPECT_EQ(Utf8(SummaryText(1, 1, 61000, false, German())),
            "1 folder(s) searched and 1 file(s) found - 61,000 second(s)");
}

TEST(ResultTexts, IsoDateTime) {
  // A double cannot hold 7 ms as a fraction of a day exactly, so cutting off instead of rounding
  // to the nearest millisecond could give .006.
  EXPECT_EQ(IsoDateTime(kMarch1st2024 + 0.75 + 7 / kMsPerDay), "2024-03-01T18:00:00.007");
  EXPECT_EQ(IsoDateTime(kMarch1st2024), "2024-03-01T00:00:00.000");
}

}  // namespace
}  // namespace vindrel
