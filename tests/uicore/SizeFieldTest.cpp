// A size field's text as the search reads it.
#include <gtest/gtest.h>

#include "ui/SizeField.h"

namespace vindrel::ui {
namespace {

TEST(SizeFieldTest, TheTextShownIsTheNumberSearched) {
  struct Case {
    std::u16string_view text;
    std::optional<int> number;
  };
  const Case cases[] = {
      {u"0", 0},
      {u"10", 10},
      {u" 42 ", 42},
      {u"", 0},
      {u"32767", 32767},
      {u"99999", 99999},  // FormProblem says too big
      {u"007", 7},
      {u"999999999", 999999999},
      {u"12abc", {}},
      {u"abc", {}},
      {u"-3", {}},
      {u"1.5", {}},
      {u"1 000", {}},
      {u"1234567890", {}},
      {u"\uFF11\uFF12", {}},  // full-width digits are not taken for digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(SizeFieldNumber(c.text), c.number);
  }
}

TEST(SizeFieldTest, TheWarningQuotesTheText) {
  EXPECT_EQ(SizeFieldProblem(u"At Least", u"12abc"),
            u"At Least must be a number from 0 to 32767; \"12abc\" is not.");
}

}  // namespace
}  // namespace vindrel::ui
