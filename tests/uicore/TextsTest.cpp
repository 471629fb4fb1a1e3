// Row and status texts take the formats a skin hands over; the product's titles.
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/FindData.h"
#include "ui/AppInfo.h"
#include "ui/RowTexts.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

TEST(RowTextsTest, TheFormatsHandedOverAreUsed) {
  platform::LocaleFormats formats = platform::CLocaleFormats();
  formats.decimalSeparator = u"\u066B";  // a separator no default has
  formats.shortDate = u"yyyy/MM/dd";
  const TRowTexts texts(formats);
  EXPECT_EQ(texts.SizeText(platform::FILE_ATTRIBUTE_NORMAL, 1536), u"1\u066B5 KB");
  EXPECT_EQ(texts.ModifiedText(platform::EncodeDateTime({2021, 3, 4, 0, 0, 0, 0})), u"2021/03/04");
  EXPECT_EQ(texts.SummaryText(12, 3, 532, true),
            u"Search cancelled - 12 folder(s) searched and 3 file(s) found - 0\u066B532 second(s)");
  EXPECT_EQ(TRowTexts().SummaryText(3, 0, 250),
            u"3 folder(s) searched and 0 file(s) found - 0.250 second(s)");
}

TEST(AppInfoTest, Titles) {
  EXPECT_EQ(ApplicationTitle(), u"Vindrel || https://vindrel.example.org  ");
  EXPECT_EQ(WindowCaption(), u"Vindrel utility || https://vindrel.example.org ");
}

}  // namespace
