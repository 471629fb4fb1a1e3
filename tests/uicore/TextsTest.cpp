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

TEST(RowTextsTest, HiddenControlsAreShownAsTheirCodes) {
  struct Case {
    std::u16string_view text, shown;
  };
  const Case cases[] = {
      {u"plain.txt", u"plain.txt"},
      {u"", u""},
      {u"rtl\u202Etxt.exe", u"rtl<U+202E>txt.exe"},
      {u"new\nline.txt", u"new<U+000A>line.txt"},
      {u"\r\t", u"<U+000D><U+0009>"},
      {std::u16string_view(u"nul\0x", 5), u"nul<U+0000>x"},
      {u"del\u007F", u"del<U+007F>"},
      {u"c1\u0085\u009F", u"c1<U+0085><U+009F>"},
      {u"\u200E\u200F\u061C", u"<U+200E><U+200F><U+061C>"},
      {u"\u202A\u202B\u202C\u202D", u"<U+202A><U+202B><U+202C><U+202D>"},
      {u"\u2066\u2067\u2068\u2069", u"<U+2066><U+2067><U+2068><U+2069>"},
      {u"line\u2028para\u2029", u"line<U+2028>para<U+2029>"},
      // What shows as it is: letters of any script, spaces, joiners, stray bytes of a name.
      {u"\u00fcber \u05e9\u05dc\u05d5\u05dd.txt", u"\u00fcber \u05e9\u05dc\u05d5\u05dd.txt"},
      {u"a\u00A0b\u200Dc\u2065\u206A", u"a\u00A0b\u200Dc\u2065\u206A"},
      {u"bad\xDCFF", u"bad\xDCFF"},
      {u"~\u00A0", u"~\u00A0"},  // the neighbours of DEL and the C1 block
  };
  for (const Case& c : cases) {
    std::u16string buffer = u"stale";
    const std::u16string_view shown = ShownText(c.text, buffer);
    EXPECT_EQ(shown, c.shown) << std::string(c.shown.begin(), c.shown.end());
    EXPECT_EQ(ShownText(c.text), c.shown);
    // A text with nothing to show differently is handed back as it is, without a copy.
    if (c.text == c.shown) {
      EXPECT_EQ(shown.data(), c.text.data());
    }
  }
}

TEST(AppInfoTest, Titles) {
  EXPECT_EQ(ApplicationTitle(), u"Vindrel || https://vindrel.example.org  ");
  EXPECT_EQ(WindowCaption(), u"Vindrel utility || https://vindrel.example.org ");
}

}  // namespace
