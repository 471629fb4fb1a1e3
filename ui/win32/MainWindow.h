// The main window with the Win32 controls: the four pages of criteria in a tab control, Find
// and Stop, the progress animation, the result list and the status bar.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "ui/win32/Layout.h"

namespace vindrel::ui::win32 {

// Control identifiers; the order of the attribute boxes is the order of their tab cycle.
enum TControlId : int {
  idPageControl = 100,
  idFindButton,
  idStopButton,
  idThreaded,
  idProgressPanel,
  idFoundFiles,
  idStatusBar,
  // Name & Location
  idFileName = 200,
  idLocation,
  idSpeedButton1,
  idSubfolders,
  idPhrase,
  idNegate,
  idWholeWord,
  idCaseSensitive,
  // Date & Time: for page p (0 Created, 1 Modified, 2 Accessed) and slot s (0 before date,
  // 1 before time, 2 after date, 3 after time), the box is idDateBox + 4p + s and its picker
  // idDatePicker + 4p + s.
  idPageControl1 = 300,
  idDateBox = 310,
  idDatePicker = 330,
  // Size & Attributes
  idSizeMinEdit = 400,
  idSizeMin,
  idSizeMinUnit,
  idSizeMaxEdit,
  idSizeMax,
  idSizeMaxUnit,
  idAttribute = 420,  // + the box's place in kAttributeBoxes
  // Filters
  idFilters = 500,
};

inline constexpr int kPageCount = 4;
inline constexpr int kDatePageCount = 3;

class TMainWindow {
 public:
  TMainWindow();
  ~TMainWindow();
  TMainWindow(const TMainWindow&) = delete;
  TMainWindow& operator=(const TMainWindow&) = delete;

  // Creates the window and its controls, centred on the screen, hidden.
  void Create(HINSTANCE Instance);
  HWND Handle() const { return fWindow; }

  // The message loop's hook for the window's keyboard: Tab, Enter, Esc, mnemonics and the
  // page keys. True when the message was handled.
  bool PreTranslate(MSG& Msg);

  // The control with the given identifier, wherever it sits.
  HWND Control(int Id) const;
  // Shows page `Index` of the tab control, as a click on its tab does.
  void ShowPage(int Index);
  int PageIndex() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);

  void MeasureFont();
  void BuildControls();
  void BuildNamePage(HWND Page);
  void BuildDatePage(HWND Page);
  void BuildDateSubpage(HWND Page, int Index);
  void BuildSizePage(HWND Page);
  void BuildFiltersPage(HWND Page);
  HWND AddControl(HWND Parent, const wchar_t* Class, const wchar_t* Text, DWORD Style, int Id,
                  TDesignRect Rect, unsigned Anchors, DWORD ExStyle = 0);
  HWND AddPage(HWND Tabs);
  void PlaceAll();
  void PlacePages(HWND Tabs, const HWND* Pages, int Count);
  void ShowSubpage(int Index);
  void DateBoxClick(int Id);
  void AttributeBoxClick(HWND Box);
  void Command(int Id, int Code, HWND From);
  LRESULT Notify(NMHDR& Header);

  HWND fWindow = nullptr;
  HINSTANCE fInstance = nullptr;
  HFONT fFont = nullptr;
  TLayout fLayout;
  HWND fPageControl = nullptr;
  std::array<HWND, kPageCount> fPages{};
  HWND fPageControl1 = nullptr;
  std::array<HWND, kDatePageCount> fDatePages{};
  HWND fStatusBar = nullptr;
  std::vector<HWND> fContainers;  // the window and every page, outermost first
};

}  // namespace vindrel::ui::win32
