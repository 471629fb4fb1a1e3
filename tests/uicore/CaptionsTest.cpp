// Captions: each control of a page and the window's own reachable by a letter of its own.
#include <gtest/gtest.h>

#include <map>

#include "ui/Captions.h"

using namespace vindrel::ui;

namespace {

// Collects the mnemonics of one page at a time in a map, so a second control with the same letter
// shows as a failed insertion. The map starts afresh for each page and inner page, so a letter may
// be used again on another one.
TEST(CaptionsTest, MnemonicsAreUniqueOnEveryPage) {
  for (int page = 0; page < kPageCount; ++page) {
    // The date boxes of one inner page at a time are on show.
    const int innerPages = page == pgDateTime ? 3 : 1;
    for (int inner = 0; inner < innerPages; ++inner) {
      std::map<char16_t, std::u16string> seen;
      int withLetter = 0;
      for (const TControlRef& ref : TabOrder(static_cast<TPage>(page), inner)) {
        const std::u16string caption = Caption(ref.role, ref.index);
        const char16_t letter = Mnemonic(caption);
        // Zero means the caption has no letter; several controls may lack one without clashing.
        if (letter == 0) continue;
        ++withLetter;
        const auto [it, fresh] = seen.emplace(letter, caption);
        EXPECT_TRUE(fresh) << "page " << page << ": '" << char(letter) << "' twice";
      }
      // Without this floor the test would pass if Mnemonic found no letters at all.
      EXPECT_GE(withLetter, 4) << "page " << page;
    }
  }
}

TEST(CaptionsTest, NameAndLocationByAltNAndAltL) {
  EXPECT_EQ(Mnemonic(Caption(TRole::FileName)), u'N');
  EXPECT_EQ(Mnemonic(Caption(TRole::Location)), u'L');
  EXPECT_EQ(PlainCaption(Caption(TRole::FileName)),
            u"File Name (Separate multiple names with semicolon):");
  EXPECT_EQ(PlainCaption(Caption(TRole::DateBox, 3)), u"After Date:");
  EXPECT_EQ(PlainCaption(Caption(TRole::AttributeBox, 8)), u"Reparse Point");
}

TEST(CaptionsTest, MarksReadAsTheControlsDo) {
  // A doubled ampersand is one literal character and must be stepped over as a pair; otherwise its
  // second half would mark the space.
  EXPECT_EQ(Mnemonic(u"Name && &Location"), u'L');
  EXPECT_EQ(Mnemonic(u"Name && Location"), 0);
  EXPECT_EQ(Mnemonic(u"&x"), u'X');
  EXPECT_EQ(Mnemonic(u"trailing&"), 0);
  EXPECT_EQ(PlainCaption(u"Name && &Location"), u"Name & Location");
}

}  // namespace
