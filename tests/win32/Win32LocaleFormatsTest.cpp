// The user's date, time and number settings from the Windows locale.
#include <gtest/gtest.h>

#include "platform/LocaleFormats.h"
#include "platform/Unicode.h"
#include "platform/win32/LocalePatterns.h"

namespace vindrel::platform {
namespace {

TEST(Win32LocaleFormats, WindowsPicturesInThePatternLanguage) {
  const std::pair<std::u16string_view, std::u16string_view> rows[] = {
      {u"M/d/yyyy", u"M/d/yyyy"},
      {u"dd.MM.yy", u"dd.MM.yy"},
      {u"dddd, MMMM d, yyyy", u"dddd, MMMM d, yyyy"},
      {u"y/M/d", u"yy/M/d"},
      {u"yyyyy-MM-dd", u"yyyy-MM-dd"},
      {u"h:mm:ss tt", u"h:mm:ss AP"},
      {u"tt h:mm:ss", u"AP h:mm:ss"},
      {u"HH:mm:ss", u"HH:mm:ss"},
      {u"gg yyyy/MM/dd", u"yyyy/MM/dd"},  // the era goes, and the space it leaves
      {u"d 'de' MMMM", u"d 'de' MMMM"},
  };
  for (const auto& [picture, pattern] : rows)
    EXPECT_EQ(FromWindowsDatePattern(picture), pattern) << Utf16ToUtf8(picture);
}

TEST(Win32LocaleFormats, TheUserLocaleFillsEveryField) {
  const LocaleFormats formats = CurrentLocaleFormats();
  EXPECT_FALSE(formats.decimalSeparator.empty());
  EXPECT_FALSE(formats.shortDate.empty());
  EXPECT_FALSE(formats.longTime.empty());
  for (const auto& name : formats.longMonths) EXPECT_FALSE(name.empty());
  for (const auto& name : formats.longDays) EXPECT_FALSE(name.empty());
  // No Windows picture letter is left that the pattern language reads otherwise.
  EXPECT_EQ(formats.longTime.find(u't'), std::u16string::npos) << Utf16ToUtf8(formats.longTime);
  EXPECT_EQ(formats.shortDate.find(u'g'), std::u16string::npos) << Utf16ToUtf8(formats.shortDate);
}

}  // namespace
}  // namespace vindrel::platform
