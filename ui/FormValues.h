// Everything the window's form holds, as plain values: what a search request is made of,
// what is remembered between starts, and the defaults of a first start.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AttributeTable.h"
#include "engine/SearchRequest.h"
#include "ui/ControlValues.h"
#include "ui/KeyValues.h"

namespace vindrel::ui {

// One time-stamp bound: a date box with its picker and a time box with its picker.
struct TBoundValues {
  bool dateTicked = false;
  TPickerDate date;
  bool timeTicked = false;
  TPickerTime time;
};

// The names of a bound's four controls (e.g. CBD, CreatedBeforeDate, CBT, CreatedBeforeTime),
// in TBoundIndex order; the remembered values are kept under them.
struct TBoundNames {
  std::u16string_view dateBox, datePicker, timeBox, timePicker;
};
extern const std::array<TBoundNames, kBoundCount> kBoundNames;

// The captions of the size unit lists, in their order (SizeUnitFactor's index).
inline constexpr std::array<std::u16string_view, 4> kSizeUnits{u"Bytes", u"KB", u"MB", u"GB"};
inline constexpr int kSizeSpinMax = 32767;

struct TFormValues {
  // Name & Location
  std::u16string FileName = u"*.txt";
  std::u16string Location;
  bool Subfolders = true;
  std::u16string Phrase;
  bool Negate = false;
  bool WholeWord = false;
  bool CaseSensitive = false;
  // Date & Time, in TBoundIndex order
  std::array<TBoundValues, kBoundCount> Bounds{};
  // Size & Attributes
  int SizeMin = 0;
  int SizeMinUnit = 1;  // KB
  int SizeMax = 0;
  int SizeMaxUnit = 1;
  std::array<TBoxState, kAttributes.size()> Attributes = InitialBoxStates();
  // Filters: the multi-line edit's text
  std::u16string Filters;
  bool Threaded = true;

  static std::array<TBoxState, kAttributes.size()> InitialBoxStates();
};

// A first start's form: the home folder in Location, today and now in every picker.
TFormValues DefaultFormValues(std::u16string_view Home, const TPickerDate& Today,
                              const TPickerTime& Now);

// The lines of a multi-line text: a final line break ends the last line rather than starting
// an empty one, an empty text has no lines, and "\r\n" counts as one break.
std::vector<std::u16string> TextLines(std::u16string_view Text);

// What keeps the form from making a search, for the user; nothing when it can be made. A size
// typed beyond the spinners' range, or At Least above At Most (no file could match), is said
// rather than searched for; so is a date range no file can fall in (After later than Before).
std::optional<std::u16string> FormProblem(const TFormValues& Form);

// The search request the form describes.
TSearchRequest RequestFromForm(const TFormValues& Form);

// Writes every value of the form to the store.
void SaveFormValues(const TFormValues& Form, TKeyValues& Store);
// The form as remembered: each value read strictly on its own; one that is missing or cannot be
// read keeps its value in `Current`. A picker comes back with its value only when its box was
// ticked: the others keep Current's (today and now), ready for the next time they are ticked;
// a ticked box whose picker's value cannot be read comes back as Current has it.
TFormValues RestoreFormValues(const TKeyValues& Store, const TFormValues& Current);

// The window's size and its list's remembered column widths (Location takes what is left).
struct TWindowLayout {
  int width = 0;
  int height = 0;
  int nameColumn = 0;
  int sizeColumn = 0;
  int modifiedColumn = 0;
};
// The window is never smaller than this, nor than its controls need to show every caption whole.
inline constexpr int kMinWindowWidth = 560;
inline constexpr int kMinWindowHeight = 400;
inline constexpr int kMinColumnWidth = 16;
inline constexpr int kMaxColumnWidth = 4000;
inline constexpr int kMaxWindowSide = 16384;

// The Name column's width while the user has not chosen one: Name and Location share what Size
// and Modified leave, two parts to three, and Name is never narrower than 130 (nor than
// `Least`, what its header needs).
int FittedNameColumn(int ListWidth, int SizeColumn, int ModifiedColumn, int Least = 130);

void SaveWindowLayout(const TWindowLayout& Layout, TKeyValues& Store);
// Sizes below the minimum (or above what any screen has) and widths out of range keep Current's.
TWindowLayout RestoreWindowLayout(const TKeyValues& Store, const TWindowLayout& Current,
                                  int MinWidth, int MinHeight);

}  // namespace vindrel::ui
