// The progress animation's frames as pixels, and the Tab order of each page.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/AttributeTable.h"
#include "ui/ProgressFrames.h"
#include "ui/TabOrder.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

// A pixel holds alpha in its top byte, then red, green and blue: 0xFF102030 reads as 255, 16, 32
// and 48.
int Alpha(std::uint32_t P) {
  return static_cast<int>(P >> 24);
}
int Red(std::uint32_t P) {
  return static_cast<int>((P >> 16) & 0xFF);
}
int Green(std::uint32_t P) {
  return static_cast<int>((P >> 8) & 0xFF);
}
int Blue(std::uint32_t P) {
  return static_cast<int>(P & 0xFF);
}

// Finds the darkest solid pixel of each frame and uses its position to follow the arc, without
// comparing against stored images.
TEST(ProgressFramesTest, ADarkArcGoesRoundTheRing) {
  const std::vector<TProgressFrame> frames = DrawProgressFrames();
  ASSERT_EQ(frames.size(), 12u);
  std::pair<int, int> previous{-1, -1};
  for (int i = 0; i < 12; ++i) {
    const TProgressFrame& frame = frames[static_cast<std::size_t>(i)];
    ASSERT_EQ(frame.width, 100);
    ASSERT_EQ(frame.height, 100);
    ASSERT_EQ(frame.pixels.size(), 10000u);
    EXPECT_EQ(Alpha(frame.Pixel(50, 50)), 0);  // the panel's white shows in the middle
    EXPECT_EQ(Alpha(frame.Pixel(0, 0)), 0);
    // Starts at 768, above the largest possible sum of 765, so the first solid pixel is always
    // taken.
    int darkest = 256 * 3;
    std::pair<int, int> where;
    int opaque = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const std::uint32_t p = frame.Pixel(x, y);
        // Premultiplied: no channel above the alpha.
        ASSERT_LE(std::max({Red(p), Green(p), Blue(p)}), Alpha(p));
        // Edge pixels are only partly covered, and premultiplying lowers their channels. They
        // would look darker than they are and spoil the search.
        if (Alpha(p) < 255) continue;
        ++opaque;
        const int sum = Red(p) + Green(p) + Blue(p);
        // Only a strictly smaller sum replaces the position, so among equals the first in reading
        // order wins and the result is repeatable.
        if (sum < darkest) {
          darkest = sum;
          where = {x, y};
        }
      }
    // Twelve dots of radius 6.5: about 12 * 133 pixels, most of them whole.
    EXPECT_GT(opaque, 12 * 100);
    // A dot covers about 3.14 * 6.5 * 6.5 = 133 pixels. The limits of 1200 and 1680 leave room for
    // edge pixels, which are not counted.
    EXPECT_LT(opaque, 12 * 140);
    EXPECT_LT(darkest, 300);  // a dark dot exists
    const std::uint32_t dark = frame.Pixel(where.first, where.second);
    EXPECT_GT(Blue(dark), Red(dark));  // and it is blue
    if (i > 0) {
      EXPECT_NE(where, previous) << "the arc advances at frame " << i;
    }
    previous = where;
    // The remainder pairs the last frame with the first, so the step that closes the loop is
    // checked too.
    EXPECT_NE(frame, frames[static_cast<std::size_t>((i + 1) % 12)]);
  }
  // After frame 11 the ring is back at frame 0, and the count goes either way.
  EXPECT_EQ(DrawProgressFrame(12), frames[0]);
  // A plain remainder of -1 by 12 is -1 in C++, so a negative count needs an adjustment to land on
  // frame 11.
  EXPECT_EQ(DrawProgressFrame(-1), frames[11]);
}

TEST(TabOrderTest, FindStopThePageThreadedTheList) {
  using R = TRole;
  const std::vector<TControlRef> name = TabOrder(pgNameLocation);
  const std::vector<TControlRef> expected{{R::FindButton}, {R::StopButton}, {R::FileName},
                                          {R::Location},   {R::Subfolders}, {R::Phrase},
                                          {R::Negate},     {R::WholeWord},  {R::CaseSensitive},
                                          {R::Threaded},   {R::FoundFiles}};
  EXPECT_EQ(name, expected);
  EXPECT_EQ(TabOrder(pgFilters),
            (std::vector<TControlRef>{
                {R::FindButton}, {R::StopButton}, {R::Filters}, {R::Threaded}, {R::FoundFiles}}));
}

// Inner page n shows the bounds 2n and 2n + 1, so page 1 lists 2 and 3. Position 3 is the first
// date box, after the two buttons and the page tabs.
TEST(TabOrderTest, DatePageListsTheInnerPageOnShow) {
  using R = TRole;
  const std::vector<TControlRef> modified = TabOrder(pgDateTime, 1);
  const std::vector<TControlRef> expected{
      {R::FindButton},    {R::StopButton}, {R::DatePages},     {R::DateBox, 2},
      {R::DatePicker, 2}, {R::TimeBox, 2}, {R::TimePicker, 2}, {R::DateBox, 3},
      {R::DatePicker, 3}, {R::TimeBox, 3}, {R::TimePicker, 3}, {R::Threaded},
      {R::FoundFiles}};
  EXPECT_EQ(modified, expected);
  EXPECT_EQ(TabOrder(pgDateTime, 0)[3], (TControlRef{R::DateBox, 0}));
  EXPECT_EQ(TabOrder(pgDateTime, 2)[3], (TControlRef{R::DateBox, 4}));
}

TEST(TabOrderTest, AttributeBoxesRowByRow) {
  const std::vector<TControlRef> size = TabOrder(pgSizeAttributes);
  // Two buttons, four size controls, the attribute boxes, then Threaded and the list; the boxes
  // therefore start at position 6.
  ASSERT_EQ(size.size(), 2 + 4 + kAttributes.size() + 2);
  EXPECT_EQ(size[2].role, TRole::SizeMin);
  EXPECT_EQ(size[5].role, TRole::SizeMaxUnit);
  std::vector<std::string_view> names;
  std::set<int> seen;
  for (std::size_t i = 6; i < 6 + kAttributes.size(); ++i) {
    ASSERT_EQ(size[i].role, TRole::AttributeBox);
    // The index points into kAttributes, whose own order may differ from the order on screen, so
    // names are compared.
    names.push_back(kAttributes[static_cast<std::size_t>(size[i].index)].Name);
    seen.insert(size[i].index);
  }
  EXPECT_EQ(seen.size(), kAttributes.size());  // each box once
  const std::vector<std::string_view> expected{
      "Archive",   "System",    "Compressed", "ReparsePoint", "Readonly",
      "Hidden",    "Encrypted", "SparseFile", "Directory",    "Offline",
      "Temporary", "Device",    "Normal",     "Virtual",      "NotContentIndexed"};
  EXPECT_EQ(names, expected);
  // The grid agrees: row by row, left to right, the last box spanning two columns.
  int previous = -1;
  for (const TAttributeCell& c : AttributeGrid()) {
    // Row * 4 + column numbers the cells in reading order: row 1, column 0 gives 4, just after row
    // 0, column 3. A rising number means that no cell is used twice.
    EXPECT_GT(c.row * 4 + c.column, previous);
    previous = c.row * 4 + c.column;
    EXPECT_EQ(
        c.columnSpan,
        kAttributes[static_cast<std::size_t>(c.attribute)].Name == "NotContentIndexed" ? 2 : 1);
  }
}

}  // namespace
