// The locale's formats as the command line reads them from the system.
#include <gtest/gtest.h>

#include <clocale>

#include "platform/LocaleFormats.h"
#include "platform/Unicode.h"
#include "platform/posix/IcuDatePattern.h"

namespace vindrel::platform {
namespace {

// Checks the formats taken from the process locale and the rewriting of ICU date patterns into
// this code's own notation. The C locale is set before the read, so the expected values do not
// depend on the machine.
TEST(LocaleFormats, TheCLocaleWritesAsTheWindowDoes) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  const LocaleFormats f = CurrentLocaleFormats();
  EXPECT_EQ(f.shortDate, u"d MMM yyyy");
  EXPECT_EQ(f.longTime, u"HH:mm:ss");
  EXPECT_EQ(f.thousandsSeparator, u",");
  EXPECT_EQ(f.decimalSeparator, u".");
  // Months count from 0 for January, days from 0 for Monday, unlike tm_wday, where 0 is Sunday.
  EXPECT_EQ(f.shortMonths[11], u"Dec");
  EXPECT_EQ(f.longDays[0], u"Monday");
}

// A lone y widens to yyyy while yy stays; era and zone fields vanish with the space before them,
// and quoted letters are kept.
TEST(LocaleFormats, IcuPatternsInTheRowFields) {
  const struct {
    std::u16string_view icu;
    std::u16string_view ours;
  } rows[] = {
      {u"M/d/yy", u"M/d/yy"},
      {u"dd.MM.y", u"dd.MM.yyyy"},
      {u"y-MM-dd", u"yyyy-MM-dd"},
      {u"d MMM y", u"d MMM yyyy"},
      {u"EEEE d LLLL y G", u"dddd d MMMM yyyy"},
      {u"h:mm:ss a z", u"h:mm:ss AP"},
      {u"HH:mm:ss zzzz", u"HH:mm:ss"},
      {u"H 'h' mm 'min' ss 's' z", u"H 'h' mm 'min' ss 's'"},
      {u"HH:mm:ss.SSS", u"HH:mm:ss.zzz"},
      {u"d 'de' MMMM", u"d 'de' MMMM"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Utf16ToUtf8(FromIcuDatePattern(row.icu)), Utf16ToUtf8(std::u16string(row.ours)))
        << Utf16ToUtf8(std::u16string(row.icu));
}

}  // namespace
}  // namespace vindrel::platform
