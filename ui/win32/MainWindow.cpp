// The window's controls at their places, their anchors and the keyboard around them.
#include "ui/win32/MainWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "engine/AttributeTable.h"
#include "platform/Paths.h"
#include "ui/AppInfo.h"
#include "ui/Captions.h"
#include "ui/FormValues.h"
#include "ui/Keys.h"
#include "ui/TabOrder.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/FormControls.h"
#include "ui/win32/Resources.h"
#include "ui/win32/SpeedButton.h"
#include "ui/win32/Text.h"

namespace vindrel::ui::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"VindrelMainWindow";
constexpr wchar_t kPageClass[] = L"VindrelPage";
constexpr int kClientWidth = 544, kClientHeight = 462;

constexpr int kTabsMinWidth = 410;

std::wstring Widen(std::string_view Text) {
  return std::wstring(Text.begin(), Text.end());  // the captions are ASCII
}

// A tab page: a plain container that hands its controls' notifications to the main window,
// so that one procedure handles every control wherever it sits. A multi-line edit asks its
// parent to move the focus on Tab (WM_NEXTDLGCTL) and to close on Esc (WM_CLOSE): the window
// moves the focus, and Esc never closes a page.
LRESULT CALLBACK PageProc(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_NEXTDLGCTL:
    case DM_GETDEFID:
      return ::SendMessageW(::GetAncestor(Hwnd, GA_ROOT), Msg, WParam, LParam);
    case WM_CLOSE:
      return ::SendMessageW(::GetAncestor(Hwnd, GA_ROOT), WM_COMMAND, IDCANCEL, 0);
    default:
      return ::DefWindowProcW(Hwnd, Msg, WParam, LParam);
  }
}

void RegisterClasses(HINSTANCE Instance, WNDPROC MainProc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = Instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);

  wc.lpfnWndProc = MainProc;
  wc.lpszClassName = kWindowClass;
  wc.hIcon = ::LoadIconW(Instance, MAKEINTRESOURCEW(kIconResource));
  wc.hIconSm = static_cast<HICON>(::LoadImageW(Instance, MAKEINTRESOURCEW(kIconResource),
                                               IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                               ::GetSystemMetrics(SM_CYSMICON), 0));
  if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::runtime_error("cannot register the main window's class");

  wc.lpfnWndProc = PageProc;
  wc.lpszClassName = kPageClass;
  wc.hIcon = wc.hIconSm = nullptr;
  if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::runtime_error("cannot register the page class");
}

}  // namespace

TMainWindow::~TMainWindow() {
  fErrorHold.Close();
  if (fWindow) ::DestroyWindow(fWindow);
}

void TMainWindow::Create(HINSTANCE Instance, std::unique_ptr<TKeyValues> Settings) {
  fInstance = Instance;
  fSettings = std::move(Settings);
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                           ICC_UPDOWN_CLASS | ICC_DATE_CLASSES |
                                           ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&icc);
  RegisterClasses(Instance, &TMainWindow::WindowProc);
  TProgressPanel::RegisterClass(Instance);

  fWindow =
      ::CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, WideString(WindowCaption()).c_str(),
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                        kClientWidth, kClientHeight, nullptr, nullptr, Instance, this);
  if (!fWindow) throw std::runtime_error("cannot create the main window");
  fLayout.SetDpi(WindowDpi(fWindow));

  fFont = MessageFont(fLayout.Dpi());
  MeasureFont();

  // The window's size for a client area of the design size, centred on the work area.
  RECT frame{0, 0, fLayout.ScaleX(kClientWidth), fLayout.ScaleY(kClientHeight)};
  AdjustFrameForDpi(frame, WS_OVERLAPPEDWINDOW, WS_EX_CONTROLPARENT, fLayout.Dpi());
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  ::SetWindowPos(fWindow, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);

  BuildControls();
  fList = std::make_unique<TResultList>(Control(idFoundFiles), fStore, fTexts, kSortDoneMessage);
  fProgress.Attach(Control(idProgressPanel));
  ::SetWindowSubclass(Control(idFoundFiles), &TMainWindow::ListSubclass, 0,
                      reinterpret_cast<DWORD_PTR>(this));
  RestoreSettings();
  PlaceAll();
  // File Name has the focus when the window first shows, its text selected to type over.
  fSavedFocus = Control(idFileName);
  ::SendMessageW(fSavedFocus, EM_SETSEL, 0, -1);
}

void TMainWindow::RestoreSettings() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  TFormValues form = DefaultFormValues(platform::HomeDirectory(), PickerDate(now), PickerTime(now));
  if (fSettings) form = RestoreFormValues(*fSettings, form);
  WriteForm(form, [this](int Id) { return Control(Id); });
  if (!fSettings) return;

  HWND list = Control(idFoundFiles);
  RECT frame{};
  ::GetWindowRect(fWindow, &frame);
  TWindowLayout current{
      frame.right - frame.left, frame.bottom - frame.top, ListView_GetColumnWidth(list, ColName),
      ListView_GetColumnWidth(list, ColSize), ListView_GetColumnWidth(list, ColModified)};
  const TWindowLayout l = RestoreWindowLayout(*fSettings, current, fLayout.ScaleX(kMinWindowWidth),
                                              fLayout.ScaleY(kMinWindowHeight));
  ListView_SetColumnWidth(list, ColName, l.nameColumn);
  ListView_SetColumnWidth(list, ColSize, l.sizeColumn);
  ListView_SetColumnWidth(list, ColModified, l.modifiedColumn);
  if (l.width != current.width || l.height != current.height) {
    // Still centred on the work area, and no larger than it.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = std::min<int>(l.width, work.right - work.left);
    const int height = std::min<int>(l.height, work.bottom - work.top);
    ::SetWindowPos(fWindow, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TMainWindow::SaveSettings() {
  if (!fSettings || !fWindow) return;
  SaveFormValues(ReadForm([this](int Id) { return Control(Id); }), *fSettings);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ::GetWindowPlacement(fWindow, &placement);  // the normal size, also when maximised
  const RECT& frame = placement.rcNormalPosition;
  HWND list = Control(idFoundFiles);
  SaveWindowLayout(
      {frame.right - frame.left, frame.bottom - frame.top, ListView_GetColumnWidth(list, ColName),
       ListView_GetColumnWidth(list, ColSize), ListView_GetColumnWidth(list, ColModified)},
      *fSettings);
  fSettings->Flush();
}

void TMainWindow::DpiChanged(UINT Dpi, const RECT& Suggested) {
  // The font is made anew for the new monitor and set on every control before the old one
  // goes; the layout scales by the new font's measures.
  fLayout.SetDpi(Dpi);
  TFont font = MessageFont(Dpi);
  if (font) {
    ::EnumChildWindows(
        fWindow,
        [](HWND Child, LPARAM Font) {
          ::SendMessageW(Child, WM_SETFONT, static_cast<WPARAM>(Font), TRUE);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(font.get()));
    fFont = std::move(font);
  }
  MeasureFont();
  // The new monitor's size for the window; placed anew also when the size stays.
  ::SetWindowPos(fWindow, nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
                 Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  PlaceAll();
}

void TMainWindow::MeasureFont() {
  HDC dc = ::GetDC(fWindow);
  HGDIOBJ old = ::SelectObject(dc, fFont.get());
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  SIZE letters{};
  constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  ::GetTextExtentPoint32W(dc, kLetters, 52, &letters);
  ::SelectObject(dc, old);
  ::ReleaseDC(fWindow, dc);
  // 8-point Tahoma at 96 dots per inch: letters 5.75 pixels wide on average, lines 13 high.
  const double scale = fLayout.Dpi() / 96.0;
  fLayout.SetFontFactors(letters.cx / 52.0 / 5.75 / scale, metrics.tmHeight / 13.0 / scale);
}

HWND TMainWindow::AddControl(HWND Parent, const wchar_t* Class, const wchar_t* Text, DWORD Style,
                             int Id, TDesignRect Rect, unsigned Anchors, DWORD ExStyle) {
  HWND control = ::CreateWindowExW(
      ExStyle, Class, Text, WS_CHILD | WS_VISIBLE | Style, fLayout.ScaleX(Rect.left),
      fLayout.ScaleY(Rect.top), fLayout.ScaleX(Rect.width), fLayout.ScaleY(Rect.height), Parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), fInstance, nullptr);
  if (!control) throw std::runtime_error("cannot create a control");
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fFont.get()), FALSE);
  fLayout.Add(control, Rect, Anchors);
  return control;
}

HWND TMainWindow::AddPage(HWND Tabs) {
  // Pages are siblings of their tab control, above it, so that their controls take part in
  // the window's Tab cycle while the tab control itself stays out of it.
  HWND page = ::CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"",
                                WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                ::GetParent(Tabs), nullptr, fInstance, nullptr);
  if (!page) throw std::runtime_error("cannot create a page");
  fContainers.push_back(page);
  return page;
}

void TMainWindow::BuildControls() {
  fContainers.push_back(fWindow);
  fLayout.AddContainer(fWindow, kClientWidth, kClientHeight);

  // Made first but put at the bottom below: its pages lie over it.
  fPageControl = AddControl(fWindow, WC_TABCONTROLW, L"", TCS_MULTILINE | WS_CLIPSIBLINGS,
                            idPageControl, {8, 8, 411, 217}, akLeftTopRight);
  const wchar_t* tabs[kPageCount] = {L"Name && Location", L"Date && Time", L"Size && Attributes",
                                     L"Filters"};
  for (int i = 0; i < kPageCount; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(tabs[i]);
    ::SendMessageW(fPageControl, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }

  // Created in the order of the Tab cycle: Find, Stop, the page on show, Threaded, the list.
  AddControl(fWindow, WC_BUTTONW, WideString(Caption(TRole::FindButton)).c_str(),
             BS_DEFPUSHBUTTON | WS_TABSTOP, idFindButton, {429, 28, 104, 25}, akTopRight);
  AddControl(fWindow, WC_BUTTONW, WideString(Caption(TRole::StopButton)).c_str(),
             BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, idStopButton, {429, 59, 104, 25},
             akTopRight);
  for (auto& page : fPages) page = AddPage(fPageControl);
  BuildNamePage(fPages[0]);
  BuildDatePage(fPages[1]);
  BuildSizePage(fPages[2]);
  BuildFiltersPage(fPages[3]);
  HWND threaded =
      AddControl(fWindow, WC_BUTTONW, WideString(Caption(TRole::Threaded)).c_str(),
                 BS_AUTOCHECKBOX | WS_TABSTOP, idThreaded, {429, 95, 104, 13}, akTopRight);
  ::SendMessageW(threaded, BM_SETCHECK, BST_CHECKED, 0);
  AddControl(fWindow, TProgressPanel::kClassName, L"", WS_BORDER, idProgressPanel,
             {429, 121, 104, 104}, akTopRight);
  ::ShowWindow(Control(idProgressPanel), SW_HIDE);

  HWND list =
      AddControl(fWindow, WC_LISTVIEWW, L"",
                 LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_TABSTOP,
                 idFoundFiles, {8, 232, 528, 207}, akAll, WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  const struct {
    const wchar_t* name;
    int width;
  } columns[] = {{L"Name", 180}, {L"Location", 100}, {L"Size", 70}, {L"Modified", 120}};
  for (int i = 0; i < 4; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    column.cx = fLayout.ScaleX(columns[i].width);
    column.pszText = const_cast<wchar_t*>(columns[i].name);
    ListView_InsertColumn(list, i, &column);
  }

  fStatusBar = ::CreateWindowExW(
      0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, fWindow,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(idStatusBar)), fInstance, nullptr);
  ::SendMessageW(fStatusBar, WM_SETFONT, reinterpret_cast<WPARAM>(fFont.get()), FALSE);
  // One part the whole width: the same look as the simple mode, and its text reads back the
  // same on every system.
  int parts[] = {-1};
  ::SendMessageW(fStatusBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(parts));
  fStatusText.Attach(fStatusBar);

  ::SetWindowPos(fPageControl, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The pages' design size: the tab control's display area at the window's design size.
  RECT display{0, 0, fLayout.ScaleX(411), fLayout.ScaleY(217)};
  TabCtrl_AdjustRect(fPageControl, FALSE, &display);
  for (HWND page : fPages)
    fLayout.AddContainer(page, fLayout.UnscaleX(display.right - display.left),
                         fLayout.UnscaleY(display.bottom - display.top));
  RECT inner{0, 0, fLayout.ScaleX(361), fLayout.ScaleY(161)};
  TabCtrl_AdjustRect(fPageControl1, FALSE, &inner);
  for (HWND page : fDatePages) fLayout.AddContainer(page, 361, 161 - fLayout.UnscaleY(inner.top));
  ShowPage(0);
}

void TMainWindow::BuildNamePage(HWND Page) {
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
  AddControl(Page, WC_STATICW, WideString(Caption(TRole::FileName)).c_str(), 0, -1,
             {13, 6, 376, 14}, akLeftTop);
  // The text fields hold as much as the user types or pastes: nothing is cut off unseen.
  HWND fileName = AddControl(Page, WC_EDITW, L"*.txt", kEdit, idFileName, {13, 22, 376, 21},
                             akLeftTopRight, WS_EX_CLIENTEDGE);
  ::SendMessageW(fileName, EM_SETLIMITTEXT, 0, 0);
  AddControl(Page, WC_STATICW, WideString(Caption(TRole::Location)).c_str(), 0, -1,
             {13, 63, 376, 14}, akLeftTop);
  HWND location = AddControl(Page, WC_EDITW, L"C:\\", kEdit, idLocation, {13, 79, 340, 21},
                             akLeftTopRight, WS_EX_CLIENTEDGE);
  ::SendMessageW(location, EM_SETLIMITTEXT, 0, 0);
  // Reached by mouse only, as its edit is right beside it; a click leaves the focus where it
  // was, so that the picker gives it back there.
  KeepFocusOff(AddControl(Page, WC_BUTTONW, L"...", BS_PUSHBUTTON, idSpeedButton1,
                          {359, 78, 28, 22}, akTopRight));
  HWND subfolders =
      AddControl(Page, WC_BUTTONW, WideString(Caption(TRole::Subfolders)).c_str(),
                 BS_AUTOCHECKBOX | WS_TABSTOP, idSubfolders, {279, 105, 108, 17}, akTopRight);
  ::SendMessageW(subfolders, BM_SETCHECK, BST_CHECKED, 0);
  AddControl(Page, WC_STATICW, WideString(Caption(TRole::Phrase)).c_str(), 0, -1,
             {13, 121, 100, 14}, akLeftTop);
  HWND phrase = AddControl(Page, WC_EDITW, L"", kEdit, idPhrase, {13, 137, 376, 21}, akLeftTopRight,
                           WS_EX_CLIENTEDGE);
  ::SendMessageW(phrase, EM_SETLIMITTEXT, 0, 0);
  AddControl(Page, WC_BUTTONW, WideString(Caption(TRole::Negate)).c_str(),
             BS_AUTOCHECKBOX | WS_TABSTOP, idNegate, {121, 162, 64, 17}, akTopRight);
  AddControl(Page, WC_BUTTONW, WideString(Caption(TRole::WholeWord)).c_str(),
             BS_AUTOCHECKBOX | WS_TABSTOP, idWholeWord, {201, 162, 82, 17}, akTopRight);
  AddControl(Page, WC_BUTTONW, WideString(Caption(TRole::CaseSensitive)).c_str(),
             BS_AUTOCHECKBOX | WS_TABSTOP, idCaseSensitive, {296, 162, 91, 17}, akTopRight);
}

void TMainWindow::BuildDatePage(HWND Page) {
  // The inner tabs are a strip above their pages rather than a frame around them: so they
  // come first in the Tab cycle, before the controls of the page on show, and nothing overlaps.
  fPageControl1 = AddControl(Page, WC_TABCONTROLW, L"", TCS_MULTILINE | WS_TABSTOP, idPageControl1,
                             {19, 15, 361, 161}, akLeftTopRight);
  const wchar_t* tabs[kDatePageCount] = {L"Created", L"Modified", L"Accessed"};
  for (int i = 0; i < kDatePageCount; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(tabs[i]);
    ::SendMessageW(fPageControl1, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  for (int i = 0; i < kDatePageCount; ++i) {
    fDatePages[i] = AddPage(fPageControl1);
    ::SetWindowLongPtrW(fDatePages[i], GWL_STYLE,
                        ::GetWindowLongPtrW(fDatePages[i], GWL_STYLE) | WS_BORDER);
    BuildDateSubpage(fDatePages[i], i);
  }
}

void TMainWindow::PlaceDateTabs() {
  // The layout gave the tabs their whole area; they keep the strip, the pages take the rest.
  RECT area{};
  ::GetWindowRect(fPageControl1, &area);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(fPageControl1), reinterpret_cast<POINT*>(&area), 2);
  RECT display = area;
  TabCtrl_AdjustRect(fPageControl1, FALSE, &display);
  const int strip = display.top - area.top;
  ::SetWindowPos(fPageControl1, nullptr, area.left, area.top, area.right - area.left, strip,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND page : fDatePages)
    ::SetWindowPos(page, nullptr, area.left, area.top + strip, area.right - area.left,
                   area.bottom - area.top - strip, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainWindow::BuildDateSubpage(HWND Page, int Index) {
  // The Created page sits 8 pixels higher than the other two.
  const int shift = Index == 0 ? 0 : 8;
  const struct {
    TRole role;
    int left, top, boxWidth, pickerWidth;
    DWORD pickerStyle;
  } slots[4] = {
      {TRole::DateBox, 32, 20, 82, 130, DTS_SHORTDATEFORMAT},
      {TRole::TimeBox, 177, 20, 82, 105, DTS_TIMEFORMAT},
      {TRole::DateBox, 32, 78, 74, 130, DTS_SHORTDATEFORMAT},
      {TRole::TimeBox, 177, 78, 82, 105, DTS_TIMEFORMAT},
  };
  for (int s = 0; s < 4; ++s) {
    const auto& slot = slots[s];
    const int bound = 2 * Index + s / 2;  // before, then after
    AddControl(Page, WC_BUTTONW, WideString(Caption(slot.role, bound)).c_str(),
               BS_AUTOCHECKBOX | WS_TABSTOP, idDateBox + 4 * Index + s,
               {slot.left, slot.top + shift, slot.boxWidth, 17}, akLeftTop);
    AddControl(Page, DATETIMEPICK_CLASSW, L"", slot.pickerStyle | WS_TABSTOP | WS_DISABLED,
               idDatePicker + 4 * Index + s,
               {slot.left, slot.top + shift + 17, slot.pickerWidth, 21}, akLeftTop);
  }
}

void TMainWindow::BuildSizePage(HWND Page) {
  AddControl(Page, WC_BUTTONW, L" Size ", BS_GROUPBOX, -1, {14, 7, 375, 65}, akLeftTopRight);
  const struct {
    TRole label;
    int labelLeft, editLeft, spinLeft, unitLeft, edit, spin, unit;
  } bounds[2] = {
      {TRole::SizeMin, 11, 11, 82, 101, idSizeMinEdit, idSizeMin, idSizeMinUnit},
      {TRole::SizeMax, 177, 176, 247, 269, idSizeMaxEdit, idSizeMax, idSizeMaxUnit},
  };
  constexpr int gx = 14, gy = 7;  // the group's origin: its controls sit on the page
  for (const auto& b : bounds) {
    AddControl(Page, WC_STATICW, WideString(Caption(b.label)).c_str(), 0, -1,
               {gx + b.labelLeft, gy + 20, 60, 13}, akLeftTop);
    HWND edit = AddControl(Page, WC_EDITW, L"0", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, b.edit,
                           {gx + b.editLeft, gy + 33, 71, 21}, akLeftTop, WS_EX_CLIENTEDGE);
    HWND spin =
        AddControl(Page, UPDOWN_CLASSW, L"", UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS,
                   b.spin, {gx + b.spinLeft, gy + 33, 16, 21}, akLeftTop);
    ::SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    ::SendMessageW(spin, UDM_SETRANGE32, 0, 32767);
    ::SendMessageW(spin, UDM_SETPOS32, 0, 0);
    // The height includes the drop-down list.
    HWND unit = AddControl(Page, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                           b.unit, {gx + b.unitLeft, gy + 33, 49, 120}, akLeftTop);
    for (const wchar_t* item : {L"Bytes", L"KB", L"MB", L"GB"})
      ::SendMessageW(unit, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    ::SendMessageW(unit, CB_SETCURSEL, 1, 0);
  }

  AddControl(Page, WC_BUTTONW, L" Attributes ", BS_GROUPBOX, -1, {14, 79, 375, 101},
             akLeftTopRight);
  constexpr int tops[4] = {19, 39, 57, 76}, lefts[4] = {10, 99, 188, 276};
  for (const TAttributeCell& cell : AttributeGrid()) {
    const auto& info = kAttributes[static_cast<std::size_t>(cell.attribute)];
    const int width = cell.columnSpan > 1                                            ? 174
                      : (info.Index == aiReparsePoint || info.Index == aiSparseFile) ? 93
                                                                                     : 85;
    HWND box = AddControl(Page, WC_BUTTONW, Widen(info.Caption).c_str(), BS_3STATE | WS_TABSTOP,
                          idAttribute + cell.attribute,
                          {14 + lefts[cell.column], 79 + tops[cell.row], width, 17}, akLeftTop);
    ::SendMessageW(box, BM_SETCHECK,
                   info.Initial == fsIgnore ? BST_INDETERMINATE
                   : info.Initial == fsSet  ? BST_CHECKED
                                            : BST_UNCHECKED,
                   0);
  }
}

void TMainWindow::BuildFiltersPage(HWND Page) {
  AddControl(Page, WC_STATICW, WideString(Caption(TRole::Filters)).c_str(), 0, -1, {8, 8, 387, 14},
             akLeftTop);
  HWND filters = AddControl(
      Page, WC_EDITW, L"",
      ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
      idFilters, {8, 24, 387, 121}, akAll, WS_EX_CLIENTEDGE);
  ::SendMessageW(filters, EM_SETLIMITTEXT, 0, 0);
  AddControl(Page, WC_STATICW,
             L"As default, all file masks will be considered as exclusion filter. ", SS_NOPREFIX,
             -1, {8, 152, 387, 14}, akLeftTopRight);
  AddControl(Page, WC_STATICW,
             L"Insert a greater than sign (>) in front of a file mask to mark it as inclusion "
             L"filter.",
             SS_NOPREFIX, -1, {8, 168, 387, 14}, akLeftTopRight);
}

HWND TMainWindow::ControlOf(const TControlRef& Ref) const {
  switch (Ref.role) {
    case TRole::FindButton:
      return Control(idFindButton);
    case TRole::StopButton:
      return Control(idStopButton);
    case TRole::FileName:
      return Control(idFileName);
    case TRole::Location:
      return Control(idLocation);
    case TRole::Subfolders:
      return Control(idSubfolders);
    case TRole::Phrase:
      return Control(idPhrase);
    case TRole::Negate:
      return Control(idNegate);
    case TRole::WholeWord:
      return Control(idWholeWord);
    case TRole::CaseSensitive:
      return Control(idCaseSensitive);
    case TRole::DatePages:
      return fPageControl1;
    case TRole::DateBox:
      return Control(DateBoxId(Ref.index));
    case TRole::DatePicker:
      return Control(DateBoxId(Ref.index) - idDateBox + idDatePicker);
    case TRole::TimeBox:
      return Control(TimeBoxId(Ref.index));
    case TRole::TimePicker:
      return Control(TimeBoxId(Ref.index) - idDateBox + idDatePicker);
    case TRole::SizeMin:
      return Control(idSizeMinEdit);  // its up-down spinner is worked by the arrow keys
    case TRole::SizeMinUnit:
      return Control(idSizeMinUnit);
    case TRole::SizeMax:
      return Control(idSizeMaxEdit);
    case TRole::SizeMaxUnit:
      return Control(idSizeMaxUnit);
    case TRole::AttributeBox:
      return Control(idAttribute + Ref.index);
    case TRole::Filters:
      return Control(idFilters);
    case TRole::Threaded:
      return Control(idThreaded);
    case TRole::FoundFiles:
      return Control(idFoundFiles);
  }
  return nullptr;
}

HWND TMainWindow::Control(int Id) const {
  for (HWND container : fContainers)
    if (HWND control = ::GetDlgItem(container, Id)) return control;
  return nullptr;
}

void TMainWindow::PlacePages(HWND Tabs, const HWND* Pages, int Count) {
  RECT area{};
  ::GetWindowRect(Tabs, &area);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(Tabs), reinterpret_cast<POINT*>(&area), 2);
  TabCtrl_AdjustRect(Tabs, FALSE, &area);
  for (int i = 0; i < Count; ++i)
    ::SetWindowPos(Pages[i], nullptr, area.left, area.top, area.right - area.left,
                   area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainWindow::PlaceAll() {
  if (!fWindow || !fStatusBar) return;
  ::SendMessageW(fStatusBar, WM_SIZE, 0, 0);
  fLayout.ApplyTo(fWindow);
  // The tabs never get narrower than their design allows.
  RECT tabs{};
  ::GetWindowRect(fPageControl, &tabs);
  if (tabs.right - tabs.left < fLayout.ScaleX(kTabsMinWidth))
    ::SetWindowPos(fPageControl, nullptr, 0, 0, fLayout.ScaleX(kTabsMinWidth),
                   tabs.bottom - tabs.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PlacePages(fPageControl, fPages.data(), kPageCount);
  for (HWND page : fPages) fLayout.ApplyTo(page);
  PlaceDateTabs();
  for (HWND page : fDatePages) fLayout.ApplyTo(page);

  FitLocationColumn();
}

void TMainWindow::FitLocationColumn() {
  // Setting the width can show or hide the list's scroll bars, which resizes its client area
  // and comes back here: the second call finds the width already right.
  if (fFitting) return;
  fFitting = true;
  HWND list = Control(idFoundFiles);
  RECT client{};
  ::GetClientRect(list, &client);
  int others = 0;
  for (int c : {0, 2, 3}) others += ListView_GetColumnWidth(list, c);
  const int width = std::max<int>(fLayout.ScaleX(60), client.right - others);
  if (ListView_GetColumnWidth(list, 1) != width) ListView_SetColumnWidth(list, 1, width);
  fFitting = false;
}

LRESULT CALLBACK TMainWindow::ListSubclass(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam,
                                           UINT_PTR, DWORD_PTR Self) {
  const LRESULT result = ::DefSubclassProc(Hwnd, Msg, WParam, LParam);
  // The vertical scroll bar comes with the rows and goes with them: the client area changes.
  if (Msg == WM_SIZE) reinterpret_cast<TMainWindow*>(Self)->FitLocationColumn();
  return result;
}

void TMainWindow::ShowPage(int Index) {
  TabCtrl_SetCurSel(fPageControl, Index);
  for (int i = 0; i < kPageCount; ++i) ::ShowWindow(fPages[i], i == Index ? SW_SHOW : SW_HIDE);
  if (Index == 1) ShowSubpage(TabCtrl_GetCurSel(fPageControl1));
  // The focus never stays on a hidden page: typing would change a criterion out of sight, and
  // the dialog manager's mnemonic search never ends when it starts there.
  HWND focus = ::GetFocus();
  if (focus && Mine(focus) && !ShownInWindow(focus)) FocusPage();
}

void TMainWindow::StepPage(int Step) {
  ShowPage(SteppedPage(PageIndex(), Step, kPageCount));
  // As a property sheet does: the focus goes into the page on show.
  FocusPage();
}

HWND TMainWindow::FirstOfPage() const {
  const int datePage = std::max(0, TabCtrl_GetCurSel(fPageControl1));
  for (const TControlRef& ref : TabOrder(static_cast<TPage>(PageIndex()), datePage)) {
    if (ref.role == TRole::FindButton || ref.role == TRole::StopButton ||
        ref.role == TRole::Threaded || ref.role == TRole::FoundFiles)
      continue;
    HWND control = ControlOf(ref);
    if (control && ::IsWindowEnabled(control) && ShownInWindow(control)) return control;
  }
  return nullptr;
}

void TMainWindow::FocusPage() {
  if (HWND first = FirstOfPage()) FocusControl(first);
}

void TMainWindow::FocusControl(HWND Control) {
  ::SetFocus(Control);
  if (::SendMessageW(Control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    ::SendMessageW(Control, EM_SETSEL, 0, -1);
}

bool TMainWindow::ShownInWindow(HWND Control) const {
  for (HWND h = Control; h && h != fWindow; h = ::GetParent(h))
    if (!(::GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE)) return false;
  return true;
}

bool TMainWindow::Mine(HWND Hwnd) const {
  return Hwnd && (Hwnd == fWindow || ::IsChild(fWindow, Hwnd));
}

void TMainWindow::SaveFocus() {
  HWND focus = ::GetFocus();
  if (focus && focus != fWindow && Mine(focus)) fSavedFocus = focus;
}

void TMainWindow::RestoreFocus() {
  HWND saved = fSavedFocus;
  if (saved && ::IsChild(fWindow, saved) && ShownInWindow(saved)) {
    // A control disabled meanwhile (Find during a search) hands on to the next one that can
    // take the focus, as Tab would.
    if (!::IsWindowEnabled(saved)) saved = ::GetNextDlgTabItem(fWindow, saved, FALSE);
    if (saved && ::IsWindowEnabled(saved) && ShownInWindow(saved)) {
      ::SetFocus(saved);
      return;
    }
  }
  FocusPage();
}

void TMainWindow::MnemonicKey(char16_t Letter) {
  const auto target = MnemonicTarget(Letter, static_cast<TPage>(PageIndex()),
                                     std::max(0, TabCtrl_GetCurSel(fPageControl1)));
  if (!target) return;
  HWND control = ControlOf(*target);
  if (!control || !::IsWindowEnabled(control) || !ShownInWindow(control)) return;
  switch (target->role) {
    case TRole::FindButton:
    case TRole::StopButton:
      ::SendMessageW(control, BM_CLICK, 0, 0);
      return;
    case TRole::Subfolders:
    case TRole::Negate:
    case TRole::WholeWord:
    case TRole::CaseSensitive:
    case TRole::DateBox:
    case TRole::TimeBox:
    case TRole::AttributeBox:
    case TRole::Threaded:
      ::SetFocus(control);
      ::SendMessageW(control, BM_CLICK, 0, 0);
      return;
    default:
      // A label's letter: the field it names.
      FocusControl(control);
      return;
  }
}

int TMainWindow::PageIndex() const {
  return TabCtrl_GetCurSel(fPageControl);
}

void TMainWindow::ShowSubpage(int Index) {
  if (Index < 0) Index = 0;
  TabCtrl_SetCurSel(fPageControl1, Index);
  for (int i = 0; i < kDatePageCount; ++i)
    ::ShowWindow(fDatePages[i], i == Index ? SW_SHOW : SW_HIDE);
}

void TMainWindow::DateBoxClick(int Id) {
  const bool ticked = ::SendMessageW(Control(Id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  ::EnableWindow(Control(Id - idDateBox + idDatePicker), ticked);
}

void TMainWindow::AttributeBoxClick(HWND Box) {
  // Clear, then grayed (does not matter), then ticked, then clear again.
  const LRESULT state = ::SendMessageW(Box, BM_GETCHECK, 0, 0);
  const WPARAM next = state == BST_UNCHECKED       ? BST_INDETERMINATE
                      : state == BST_INDETERMINATE ? BST_CHECKED
                                                   : BST_UNCHECKED;
  ::SendMessageW(Box, BM_SETCHECK, next, 0);
}

void TMainWindow::Command(int Id, int Code, HWND From) {
  switch (Id) {
    case idFindButton:
      if (Code == BN_CLICKED) FindButtonClick();
      return;
    case idStopButton:
      if (Code == BN_CLICKED) StopButtonClick();
      return;
    case IDCANCEL:  // Esc
      if (::IsWindowEnabled(Control(idStopButton))) StopButtonClick();
      return;
    case IDOK:  // Enter where Find is not the default: in the list, it opens the selection
      if (::GetFocus() == Control(idFoundFiles)) OpenFileItemClick();
      return;
    case idSpeedButton1:
      if (Code == BN_CLICKED) SpeedButton1Click();
      return;
    case idOpenFileItem:
      OpenFileItemClick();
      return;
    case idOpenFileLocationItem:
      OpenFileLocationItemClick();
      return;
    case idCopyPathItem:
      CopyPathItemClick();
      return;
    case idExportResultsItem:
      ExportResultsItemClick();
      return;
    case idUnreadableFoldersItem:
      StatusBarClick();
      return;
    default:
      break;
  }
  if (Id >= idDateBox && Id < idDateBox + 4 * kDatePageCount && Code == BN_CLICKED) {
    DateBoxClick(Id);
  } else if (Id >= idAttribute && Id < idAttribute + static_cast<int>(kAttributes.size()) &&
             Code == BN_CLICKED) {
    AttributeBoxClick(From);
  }
}

LRESULT TMainWindow::Notify(NMHDR& Header) {
  LRESULT result = 0;
  if (fList && fList->Notify(Header, result)) return result;
  const bool fromList = Header.hwndFrom == Control(idFoundFiles);
  if (fromList && Header.code == LVN_COLUMNCLICK) {
    FoundFilesColumnClick(reinterpret_cast<NMLISTVIEW&>(Header).iSubItem);
  } else if (fromList && Header.code == NM_DBLCLK) {
    OpenFileItemClick();
  } else if (fromList && Header.code == LVN_BEGINDRAG) {
    DragRows();
  } else if (fromList && Header.code == LVN_KEYDOWN) {
    const WORD key = reinterpret_cast<NMLVKEYDOWN&>(Header).wVKey;
    if (::GetKeyState(VK_CONTROL) & 0x8000) {
      if (key == 'C') CopyPathItemClick();
      if (key == 'A') SelectAllRows();
    }
  } else if (Header.hwndFrom == fStatusBar && Header.code == NM_CLICK) {
    StatusBarClick();
  } else if (Header.code == TCN_SELCHANGE) {
    if (Header.hwndFrom == fPageControl)
      ShowPage(TabCtrl_GetCurSel(fPageControl));
    else if (Header.hwndFrom == fPageControl1)
      ShowSubpage(TabCtrl_GetCurSel(fPageControl1));
  }
  return 0;
}

namespace {

bool IsLetter(WPARAM Char) {
  return (Char >= L'a' && Char <= L'z') || (Char >= L'A' && Char <= L'Z');
}

bool IsDatePicker(HWND Control) {
  wchar_t name[32] = {};
  ::GetClassNameW(Control, name, 32);
  return std::wstring_view(name) == DATETIMEPICK_CLASSW &&
         (::GetWindowLongPtrW(Control, GWL_STYLE) & DTS_TIMEFORMAT) != DTS_TIMEFORMAT;
}

// As a click on the picker's drop-down button: the common control has no message for it.
void OpenCalendar(HWND Picker) {
  RECT r{};
  ::GetClientRect(Picker, &r);
  const LPARAM at = MAKELPARAM(r.right - 3, (r.top + r.bottom) / 2);
  ::SendMessageW(Picker, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(Picker, WM_LBUTTONUP, 0, at);
}

}  // namespace

bool TMainWindow::PreTranslate(MSG& Msg) {
  if (!fWindow || !Mine(Msg.hwnd)) return false;
  // The focus never stays on a control out of sight (see ShowPage).
  if (HWND focus = ::GetFocus(); focus && focus != fWindow && Mine(focus) && !ShownInWindow(focus))
    FocusPage();
  switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      TKeyPress key;
      key.key = Msg.wParam == VK_TAB     ? TKey::Tab
                : Msg.wParam == VK_NEXT  ? TKey::PageDown
                : Msg.wParam == VK_PRIOR ? TKey::PageUp
                : Msg.wParam == VK_DOWN  ? TKey::Down
                : Msg.wParam == VK_F4    ? TKey::F4
                                         : TKey::Other;
      key.ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
      key.shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
      key.alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
      // Esc stops a running search wherever the focus is, but first closes an open list.
      if (Msg.wParam == VK_ESCAPE && fFindFile->Busy() &&
          !::SendMessageW(Msg.hwnd, CB_GETDROPPEDSTATE, 0, 0)) {
        StopButtonClick();
        return true;
      }
      if (const int step = PageStep(key)) {
        StepPage(step);
        return true;
      }
      if (OpensCalendar(key) && IsDatePicker(Msg.hwnd)) {
        OpenCalendar(Msg.hwnd);
        // Alt+Down: the system still learns that Alt was used with a key, so that letting Alt
        // go does not enter the menu.
        if (Msg.message == WM_SYSKEYDOWN)
          ::DefWindowProcW(Msg.hwnd, Msg.message, Msg.wParam, Msg.lParam);
        return true;
      }
      break;
    }
    case WM_SYSCHAR:
      // Alt+letter: the core's rule alone; it is never typed and never searched for elsewhere.
      if (IsLetter(Msg.wParam)) {
        MnemonicKey(static_cast<char16_t>(Msg.wParam));
        return true;
      }
      break;
    case WM_CHAR:
      // A letter on a control that takes no text (a button, a box) is its mnemonic, as in a
      // dialog: by the same rule.
      if (IsLetter(Msg.wParam) &&
          !(::SendMessageW(Msg.hwnd, WM_GETDLGCODE, Msg.wParam, reinterpret_cast<LPARAM>(&Msg)) &
            (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
        MnemonicKey(static_cast<char16_t>(Msg.wParam));
        return true;
      }
      break;
    default:
      break;
  }
  return ::IsDialogMessageW(fWindow, &Msg) != FALSE;
}

LRESULT CALLBACK TMainWindow::WindowProc(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* self = reinterpret_cast<TMainWindow*>(::GetWindowLongPtrW(Hwnd, GWLP_USERDATA));
  if (Msg == WM_NCCREATE) {
    self = static_cast<TMainWindow*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
    ::SetWindowLongPtrW(Hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->fWindow = Hwnd;
  }
  if (self == nullptr) return ::DefWindowProcW(Hwnd, Msg, WParam, LParam);
  return self->HandleMessage(Msg, WParam, LParam);
}

LRESULT TMainWindow::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_SIZE: {
      // No size grip while maximised: the frame cannot be dragged then.
      if (fStatusBar) {
        const LONG_PTR style = ::GetWindowLongPtrW(fStatusBar, GWL_STYLE);
        const LONG_PTR grip =
            WParam == SIZE_MAXIMIZED ? style & ~SBARS_SIZEGRIP : style | SBARS_SIZEGRIP;
        if (grip != style) ::SetWindowLongPtrW(fStatusBar, GWL_STYLE, grip);
      }
      PlaceAll();
      // Moved controls repaint at their new places (the "..." button was left blank).
      ::RedrawWindow(fWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return 0;
    }
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(LParam);
      info->ptMinTrackSize = {fLayout.ScaleX(kMinWindowWidth), fLayout.ScaleY(kMinWindowHeight)};
      return 0;
    }
    case WM_DPICHANGED:
      DpiChanged(HIWORD(WParam), *reinterpret_cast<const RECT*>(LParam));
      return 0;
    case DM_GETDEFID:
      // Enter in the list opens its rows; everywhere else it presses Find.
      if (::GetFocus() == Control(idFoundFiles)) return 0;
      return MAKELRESULT(idFindButton, DC_HASDEFID);
    case WM_NEXTDLGCTL: {
      // As a dialog does: the keyboard's mnemonics and Tab reach controls through it.
      HWND next = LOWORD(LParam) ? reinterpret_cast<HWND>(WParam)
                                 : ::GetNextDlgTabItem(fWindow, ::GetFocus(), WParam != 0);
      if (next) FocusControl(next);
      return 0;
    }
    case WM_ACTIVATE:
      // As the dialog manager does: the focused control is kept while another window is in
      // front (a box, the folder picker, another program) and given back after.
      if (LOWORD(WParam) == WA_INACTIVE)
        SaveFocus();
      else if (!HIWORD(WParam))
        RestoreFocus();
      return 0;

    case WM_CONTEXTMENU:
      ContextMenu(reinterpret_cast<HWND>(WParam), LParam);
      return 0;
    case WM_TIMER:
      if (WParam == kProgressTimer) fProgress.Advance();
      return 0;
    case kDrainMessage:
      DrainPending();
      return 0;
    case kSortDoneMessage:
      if (fList) fList->FinishSort();
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(LParam);
      if (item.hwndItem != fStatusBar) break;
      fStatusText.Draw(item);
      return TRUE;
    }
    case WM_SETCURSOR:
      // The list keeps its order while it is sorted, and says it is busy.
      if (fList && fList->Sorting() &&
          (reinterpret_cast<HWND>(WParam) == fList->Handle() ||
           ::IsChild(fList->Handle(), reinterpret_cast<HWND>(WParam)))) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_APPSTARTING));
        return TRUE;
      }
      break;
    case kWorkerErrorMessage:
      ShowWorkerError(std::unique_ptr<std::wstring>(reinterpret_cast<std::wstring*>(LParam)));
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_COMMAND:
      Command(LOWORD(WParam), HIWORD(WParam), reinterpret_cast<HWND>(LParam));
      return 0;
    case WM_NOTIFY:
      return Notify(*reinterpret_cast<NMHDR*>(LParam));
    case WM_DESTROY:
      if (fQuitOnClose) ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      HWND window = fWindow;
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      fWindow = nullptr;
      return ::DefWindowProcW(window, Msg, WParam, LParam);
    }
    default:
      break;
  }
  return ::DefWindowProcW(fWindow, Msg, WParam, LParam);
}

}  // namespace vindrel::ui::win32
