// The Tab cycle of each page and the attribute grid.
#include "ui/TabOrder.h"

#include <string_view>

#include "engine/SearchRequest.h"

namespace vindrel::ui {

namespace {

// Produces the keyboard order of the controls as a list of roles, and the cells of the attribute
// boxes. TabOrder puts the controls of the chosen page between a fixed start and a fixed end. For
// the size page it walks AttributeGrid, so one table of places decides both where a box sits and
// when Tab reaches it.
int AttributePosition(std::string_view Name) {
  for (std::size_t i = 0; i < kAttributes.size(); ++i)
    if (kAttributes[i].Name == Name) return static_cast<int>(i);
  return -1;
}

std::array<TAttributeCell, kAttributes.size()> MakeGrid() {
  struct Place {
    std::string_view name;
    int row, column;
  };
  // Entry order is keyboard order, so keep it row by row.
  static constexpr Place kPlaces[] = {
      {"Archive", 0, 0},   {"System", 0, 1},  {"Compressed", 0, 2},        {"ReparsePoint", 0, 3},
      {"Readonly", 1, 0},  {"Hidden", 1, 1},  {"Encrypted", 1, 2},         {"SparseFile", 1, 3},
      {"Directory", 2, 0}, {"Offline", 2, 1}, {"Temporary", 2, 2},         {"Device", 2, 3},
      {"Normal", 3, 0},    {"Virtual", 3, 1}, {"NotContentIndexed", 3, 2},
  };
  std::array<TAttributeCell, kAttributes.size()> grid{};
  // The loop is bounded by kAttributes, so kPlaces needs an entry for each attribute.
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const Place& p = kPlaces[i];
    grid[i] = {AttributePosition(p.name), p.row, p.column, p.name == "NotContentIndexed" ? 2 : 1};
  }
  return grid;
}

}  // namespace

const std::array<TAttributeCell, kAttributes.size()>& AttributeGrid() {
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  static const std::array<TAttributeCell, kAttributes.size()> grid = MakeGrid();
  return grid;
}

std::vector<TControlRef> TabOrder(TPage Page, int DatePage) {
  std::vector<TControlRef> order{{TRole::FindButton}, {TRole::StopButton}};
  switch (Page) {
    case pgNameLocation:
      for (const TRole r : {TRole::FileName, TRole::Location, TRole::Subfolders, TRole::Phrase,
                            TRole::Negate, TRole::WholeWord, TRole::CaseSensitive})
        order.push_back({r});
      break;
    case pgDateTime:
      order.push_back({TRole::DatePages});
      // Any other DatePage lists the inner tabs alone, without boxes or pickers.
      if (DatePage >= 0 && DatePage < 3)
        for (int side = 0; side < 2; ++side) {
          // Inner page 1 gives bounds 2 and 3.
          const int bound = DatePage * 2 + side;  // before, then after
          for (const TRole r :
               {TRole::DateBox, TRole::DatePicker, TRole::TimeBox, TRole::TimePicker})
            order.push_back({r, bound});
        }
      break;
    case pgSizeAttributes:
      for (const TRole r : {TRole::SizeMin, TRole::SizeMinUnit, TRole::SizeMax, TRole::SizeMaxUnit})
        order.push_back({r});
      for (const TAttributeCell& cell : AttributeGrid())
        order.push_back({TRole::AttributeBox, cell.attribute});
      break;
    case pgFilters:
      order.push_back({TRole::Filters});
      break;
    default:
      // An unknown page still gets the shared controls at both ends.
      break;
  }
  order.push_back({TRole::Threaded});
  order.push_back({TRole::FoundFiles});
  return order;
}

}  // namespace vindrel::ui
