// Sizes as the result list shows them.
#include <gtest/gtest.h>

#include "engine/SizeText.h"
#include "platform/Unicode.h"

namespace vindrel {
namespace {

// Checks how SizeToText picks a unit from the raw size and only then rounds to one decimal.
// Because the unit is fixed first, 1048575 stays in KB and shows as 1,024.0 KB. GB is the largest
// unit, and negative sizes stay in Bytes whatever their magnitude.
TEST(SizeToText, Table) {
  const struct {
    std::int64_t size;
    std::u16string text;
  } rows[] = {
      {0, u"0 Bytes"},
      {1, u"1 Bytes"},
      {1023, u"1,023 Bytes"},
      {-5, u"-5 Bytes"},
      {-1234567, u"-1,234,567 Bytes"},
      {1024, u"1.0 KB"},
      {1075, u"1.0 KB"},  // 1.0498...
      {1076, u"1.1 KB"},  // 1.0507...
      {1126, u"1.1 KB"},  // 1.0996...
      {1536, u"1.5 KB"},
      {10240, u"10.0 KB"},
      {1048575, u"1,024.0 KB"},  // rounds up within its row
      {1048576, u"1.0 MB"},
      {1073741823, u"1,024.0 MB"},
      {1073741824, u"1.0 GB"},
      {4294967296, u"4.0 GB"},
      {1099511627776, u"1,024.0 GB"},
      {INT64_MAX, u"8,589,934,592.0 GB"},
      {INT64_MIN, u"-9,223,372,036,854,775,808 Bytes"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(SizeToText(r.size), r.text)
        << r.size << " -> " << platform::Utf16ToUtf8(SizeToText(r.size));
}

TEST(SizeToText, HalvesRoundAwayFromZero) {
  // 1.25 KB, 1.75 KB and 1000.25 KB lie exactly halfway between two tenths.
  EXPECT_EQ(SizeToText(1280), u"1.3 KB");
  // 1280 / 1024 is 1.25, which rounding half to even would turn into 1.2; this value, 1.75, gives
  // 1.8 under either rule.
  EXPECT_EQ(SizeToText(1792), u"1.8 KB");
  EXPECT_EQ(SizeToText(1024256), u"1,000.3 KB");
}

// The second argument groups the thousands, and may be empty; the third stands before the decimal.
TEST(SizeToText, UsesTheGivenSeparators) {
  EXPECT_EQ(SizeToText(1099511627776, u".", u","), u"1.024,0 GB");
  EXPECT_EQ(SizeToText(1099511627776, u"", u"."), u"1024.0 GB");
  EXPECT_EQ(SizeToText(123456, u"\u00A0", u","), u"120,6 KB");
  EXPECT_EQ(SizeToText(1000, u"\u00A0", u","), u"1\u00A0000 Bytes");
}

}  // namespace
}  // namespace vindrel
