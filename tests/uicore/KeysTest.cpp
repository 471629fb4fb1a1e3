// What the keys do in the list, between the pages and on a picker, and when Open asks first.
#include <gtest/gtest.h>

#include "ui/Keys.h"

using namespace vindrel::ui;

namespace {

TKeyPress Press(TKey Key, bool Ctrl = false, bool Shift = false, bool Alt = false) {
  return {Key, Ctrl, Shift, Alt};
}

TEST(KeysTest, ListKeys) {
  struct Case {
    TKeyPress key;
    bool hasRows;
    TListAction action;
    bool extend, handled;
  };
  const Case cases[] = {
      {Press(TKey::Enter), true, TListAction::OpenSelection, false, true},
      {Press(TKey::Enter, true), true, TListAction::OpenSelection, false, true},
      // An empty list keeps Enter too: it never starts a search from the list.
      {Press(TKey::Enter), false, TListAction::OpenSelection, false, true},
      {Press(TKey::Enter, false, false, true), true, TListAction::None, false, false},
      {Press(TKey::Home), true, TListAction::FirstRow, false, true},
      {Press(TKey::End, false, true), true, TListAction::LastRow, true, true},
      {Press(TKey::Home), false, TListAction::None, false, false},
      {Press(TKey::End, true), true, TListAction::None, false, false},
      {Press(TKey::F10, false, true), true, TListAction::ShowMenu, false, true},
      {Press(TKey::F10), true, TListAction::None, false, false},
      {Press(TKey::Menu), false, TListAction::ShowMenu, false, true},
      {Press(TKey::Tab), true, TListAction::None, false, false},
      {Press(TKey::Other), true, TListAction::None, false, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const TListKeyResult r = ListKey(c.key, c.hasRows);
    EXPECT_EQ(r.action, c.action) << "case " << i;
    EXPECT_EQ(r.extendSelection, c.extend) << "case " << i;
    EXPECT_EQ(r.handled, c.handled) << "case " << i;
  }
}

TEST(KeysTest, PagesFromAnywhere) {
  EXPECT_EQ(PageStep(Press(TKey::Tab, true)), 1);
  EXPECT_EQ(PageStep(Press(TKey::Tab, true, true)), -1);
  EXPECT_EQ(PageStep(Press(TKey::PageDown, true)), 1);
  EXPECT_EQ(PageStep(Press(TKey::PageUp, true)), -1);
  EXPECT_EQ(PageStep(Press(TKey::Tab)), 0);  // plain Tab walks the controls
  EXPECT_EQ(PageStep(Press(TKey::PageDown)), 0);
  EXPECT_EQ(PageStep(Press(TKey::Tab, true, false, true)), 0);
  EXPECT_EQ(SteppedPage(3, 1, 4), 0);
  EXPECT_EQ(SteppedPage(0, -1, 4), 3);
  EXPECT_EQ(SteppedPage(1, 1, 4), 2);
}

TEST(KeysTest, CalendarByKeyboard) {
  EXPECT_TRUE(OpensCalendar(Press(TKey::F4)));
  EXPECT_TRUE(OpensCalendar(Press(TKey::Down, false, false, true)));
  EXPECT_FALSE(OpensCalendar(Press(TKey::Down)));                    // plain Down changes the field
  EXPECT_FALSE(OpensCalendar(Press(TKey::F4, false, false, true)));  // Alt+F4 closes windows
}

TEST(KeysTest, OpeningManyAsksFirst) {
  EXPECT_FALSE(OpenNeedsConfirmation(1));
  EXPECT_FALSE(OpenNeedsConfirmation(10));
  EXPECT_TRUE(OpenNeedsConfirmation(11));
  EXPECT_TRUE(OpenNeedsConfirmation(175));
  EXPECT_EQ(OpenConfirmationText(175),
            u"Open 175 items? Each one starts the program it opens with.");
}

}  // namespace
