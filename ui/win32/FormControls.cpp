// Date pickers give and take SYSTEMTIME; the core's plain parts are filled from its fields.
#include "ui/win32/FormControls.h"

#include <commctrl.h>

#include "ui/SizeField.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/Text.h"

namespace vindrel::ui::win32 {

namespace {

bool Ticked(HWND Box) {
  return ::SendMessageW(Box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetTicked(HWND Box, bool Value) {
  ::SendMessageW(Box, BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
}

SYSTEMTIME PickerValue(HWND Picker) {
  SYSTEMTIME time{};
  if (::SendMessageW(Picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID)
    ::GetLocalTime(&time);
  return time;
}

int SpinPosition(HWND Spin) {
  BOOL failed = FALSE;
  const LRESULT position = ::SendMessageW(Spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed));
  return static_cast<int>(position);
}

// The field's text where it is a number; else the spinner's position, which is only kept
// (Find refuses such a text first, see SizeTextProblem).
int SizeValue(HWND Edit, HWND Spin) {
  return SizeFieldNumber(WindowText(Edit)).value_or(SpinPosition(Spin));
}

int UnitIndex(HWND List) {
  return static_cast<int>(::SendMessageW(List, CB_GETCURSEL, 0, 0));
}

TBoxState BoxState(HWND Box) {
  switch (::SendMessageW(Box, BM_GETCHECK, 0, 0)) {
    case BST_CHECKED:
      return TBoxState::Ticked;
    case BST_INDETERMINATE:
      return TBoxState::Grayed;
    default:
      return TBoxState::Clear;
  }
}

WPARAM CheckOf(TBoxState State) {
  switch (State) {
    case TBoxState::Ticked:
      return BST_CHECKED;
    case TBoxState::Grayed:
      return BST_INDETERMINATE;
    case TBoxState::Clear:
      break;
  }
  return BST_UNCHECKED;
}

}  // namespace

// The bounds in TBoundIndex order (Created before, Created after, Modified before, ...) sit on
// the inner pages two by two; each page holds before-date, before-time, after-date, after-time.
int DateBoxId(int Bound) {
  return idDateBox + 4 * (Bound / 2) + 2 * (Bound % 2);
}
int TimeBoxId(int Bound) {
  return DateBoxId(Bound) + 1;
}

TPickerDate PickerDate(const SYSTEMTIME& Time) {
  return {Time.wYear, Time.wMonth, Time.wDay};
}

TPickerTime PickerTime(const SYSTEMTIME& Time) {
  return {Time.wHour, Time.wMinute, Time.wSecond, Time.wMilliseconds};
}

TFormValues ReadForm(const TControlLookup& Control) {
  TFormValues f;
  f.FileName = WindowText(Control(idFileName));
  f.Location = WindowText(Control(idLocation));
  f.Subfolders = Ticked(Control(idSubfolders));
  f.Phrase = WindowText(Control(idPhrase));
  f.Negate = Ticked(Control(idNegate));
  f.WholeWord = Ticked(Control(idWholeWord));
  f.CaseSensitive = Ticked(Control(idCaseSensitive));
  for (int b = 0; b < kBoundCount; ++b) {
    TBoundValues& bound = f.Bounds[static_cast<std::size_t>(b)];
    const int date = DateBoxId(b), time = TimeBoxId(b);
    bound.dateTicked = Ticked(Control(date));
    bound.date = PickerDate(PickerValue(Control(date - idDateBox + idDatePicker)));
    bound.timeTicked = Ticked(Control(time));
    bound.time = PickerTime(PickerValue(Control(time - idDateBox + idDatePicker)));
  }
  f.SizeMin = SizeValue(Control(idSizeMinEdit), Control(idSizeMin));
  f.SizeMinUnit = UnitIndex(Control(idSizeMinUnit));
  f.SizeMax = SizeValue(Control(idSizeMaxEdit), Control(idSizeMax));
  f.SizeMaxUnit = UnitIndex(Control(idSizeMaxUnit));
  for (std::size_t a = 0; a < f.Attributes.size(); ++a)
    f.Attributes[a] = BoxState(Control(idAttribute + static_cast<int>(a)));
  f.Filters = WindowText(Control(idFilters));
  f.Threaded = Ticked(Control(idThreaded));
  return f;
}

std::optional<std::u16string> SizeTextProblem(const TControlLookup& Control) {
  for (const auto& [label, edit] :
       {std::pair{u"At Least", idSizeMinEdit}, std::pair{u"At Most", idSizeMaxEdit}}) {
    const std::u16string text = WindowText(Control(edit));
    if (!SizeFieldNumber(text)) return SizeFieldProblem(label, text);
  }
  return std::nullopt;
}

void WriteForm(const TFormValues& f, const TControlLookup& Control) {
  SetWindowText(Control(idFileName), f.FileName);
  SetWindowText(Control(idLocation), f.Location);
  SetTicked(Control(idSubfolders), f.Subfolders);
  SetWindowText(Control(idPhrase), f.Phrase);
  SetTicked(Control(idNegate), f.Negate);
  SetTicked(Control(idWholeWord), f.WholeWord);
  SetTicked(Control(idCaseSensitive), f.CaseSensitive);
  for (int b = 0; b < kBoundCount; ++b) {
    const TBoundValues& bound = f.Bounds[static_cast<std::size_t>(b)];
    const int date = DateBoxId(b), time = TimeBoxId(b);
    SYSTEMTIME day{};
    day.wYear = static_cast<WORD>(bound.date.year);
    day.wMonth = static_cast<WORD>(bound.date.month);
    day.wDay = static_cast<WORD>(bound.date.day);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    now.wHour = static_cast<WORD>(bound.time.hour);
    now.wMinute = static_cast<WORD>(bound.time.minute);
    now.wSecond = static_cast<WORD>(bound.time.second);
    now.wMilliseconds = static_cast<WORD>(bound.time.millisecond);
    HWND datePicker = Control(date - idDateBox + idDatePicker);
    HWND timePicker = Control(time - idDateBox + idDatePicker);
    ::SendMessageW(datePicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
    ::SendMessageW(timePicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
    SetTicked(Control(date), bound.dateTicked);
    SetTicked(Control(time), bound.timeTicked);
    ::EnableWindow(datePicker, bound.dateTicked);
    ::EnableWindow(timePicker, bound.timeTicked);
  }
  ::SendMessageW(Control(idSizeMin), UDM_SETPOS32, 0, f.SizeMin);
  ::SendMessageW(Control(idSizeMinUnit), CB_SETCURSEL, static_cast<WPARAM>(f.SizeMinUnit), 0);
  ::SendMessageW(Control(idSizeMax), UDM_SETPOS32, 0, f.SizeMax);
  ::SendMessageW(Control(idSizeMaxUnit), CB_SETCURSEL, static_cast<WPARAM>(f.SizeMaxUnit), 0);
  for (std::size_t a = 0; a < f.Attributes.size(); ++a)
    ::SendMessageW(Control(idAttribute + static_cast<int>(a)), BM_SETCHECK,
                   CheckOf(f.Attributes[a]), 0);
  SetWindowText(Control(idFilters), f.Filters);
  SetTicked(Control(idThreaded), f.Threaded);
}

}  // namespace vindrel::ui::win32
