// The keyboard's Tab cycle as a list of control roles, and where the attribute boxes sit:
// each skin maps a role to its own control and skips those that cannot take the focus now.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/AttributeTable.h"

namespace vindrel::ui {

// The four pages of criteria, in their order.
enum TPage { pgNameLocation, pgDateTime, pgSizeAttributes, pgFilters, kPageCount };

enum class TRole : std::uint8_t {
  FindButton,
  StopButton,
  // Name & Location
  FileName,
  Location,
  Subfolders,
  Phrase,
  Negate,
  WholeWord,
  CaseSensitive,
  // Date & Time: the inner tabs, then per bound (index: TBoundIndex) its boxes and pickers
  DatePages,
  DateBox,
  DatePicker,
  TimeBox,
  TimePicker,
  // Size & Attributes (AttributeBox's index: the kAttributes position)
  SizeMin,
  SizeMinUnit,
  SizeMax,
  SizeMaxUnit,
  AttributeBox,
  // Filters
  Filters,
  Threaded,
  FoundFiles,
};

struct TControlRef {
  TRole role;
  int index = 0;  // the bound or the attribute, for the roles that have several controls
  friend bool operator==(const TControlRef&, const TControlRef&) = default;
};

// Find, Stop, the controls of the page on show, Threaded, the list. On the Date & Time page
// only the inner page on show (0 Created, 1 Modified, 2 Accessed) has its controls listed.
std::vector<TControlRef> TabOrder(TPage Page, int DatePage = 0);

// Where an attribute box sits in the four-by-four grid of its group.
struct TAttributeCell {
  int attribute;  // position in kAttributes
  int row, column;
  int columnSpan;  // "Not Content Indexed" spans two columns
};
// Row by row, left to right: the boxes' keyboard order.
const std::array<TAttributeCell, kAttributes.size()>& AttributeGrid();

}  // namespace vindrel::ui
