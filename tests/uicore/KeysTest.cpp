// What the keys do in the list, between the pages and on a picker, and when Open asks first.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/Captions.h"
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

TEST(KeysTest, AltLetterPicksOnlyAControlOnShow) {
  // Every page, every letter, either case: a hit is a control of that page's Tab cycle whose
  // caption carries the letter; a letter of no control on show picks nothing.
  for (int page = 0; page < kPageCount; ++page)
    for (int inner = 0; inner < (page == pgDateTime ? 3 : 1); ++inner) {
      const auto order = TabOrder(static_cast<TPage>(page), inner);
      for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const bool onShow = std::any_of(order.begin(), order.end(), [&](const TControlRef& r) {
          return Mnemonic(Caption(r.role, r.index)) == letter;
        });
        for (const char16_t typed : {letter, char16_t(letter - u'A' + u'a')}) {
          const auto target = MnemonicTarget(typed, static_cast<TPage>(page), inner);
          ASSERT_EQ(target.has_value(), onShow) << "page " << page << "/" << inner << " "
                                                << char(typed);
          if (!target) continue;
          EXPECT_EQ(Mnemonic(Caption(target->role, target->index)), letter);
          EXPECT_NE(std::find(order.begin(), order.end(), *target), order.end());
        }
      }
    }
  // The cases users hit: File Name's Alt+N on the Date & Time page, and a letter of no control.
  EXPECT_EQ(MnemonicTarget(u'N', pgNameLocation), (TControlRef{TRole::FileName}));
  EXPECT_FALSE(MnemonicTarget(u'N', pgDateTime, 0));
  EXPECT_FALSE(MnemonicTarget(u'N', pgFilters));
  EXPECT_FALSE(MnemonicTarget(0, pgNameLocation));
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
