// The main window with the Win32 controls: the four pages of criteria in a tab control, Find
// and Stop, the progress animation, the result list and the status bar.
#pragma once

#include "ui/win32/Win.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FindFileW.h"
#include "ui/KeyValues.h"
#include "ui/PendingResults.h"
#include "ui/ResultStore.h"
#include "ui/RowTexts.h"
#include "ui/SearchFeed.h"
#include "ui/SearchStatus.h"
#include "ui/TabOrder.h"
#include "ui/WorkerHold.h"
#include "ui/win32/Font.h"
#include "ui/win32/Layout.h"
#include "ui/win32/ProgressPanel.h"
#include "ui/win32/ResultList.h"
#include "ui/win32/Shell.h"
#include "ui/win32/StatusText.h"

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
  // The result list's popup menu
  idOpenFileItem = 600,
  idOpenFileLocationItem,
  idCopyPathItem,
  idExportResultsItem,
  idUnreadableFoldersItem,
};

inline constexpr int kDatePageCount = 3;

// The window's own messages: the worker's reports are waiting, a worker's error is to be shown.
inline constexpr UINT kDrainMessage = WM_APP + 1;
inline constexpr UINT kWorkerErrorMessage = WM_APP + 2;
inline constexpr UINT_PTR kProgressTimer = 1;
// The list's background sort has an order ready.
inline constexpr UINT kSortDoneMessage = WM_APP + 20;

class TMainWindow {
 public:
  // `Files` replaces the real file system (tests inject faults through it).
  explicit TMainWindow(std::shared_ptr<platform::FileSystem> Files = nullptr);
  ~TMainWindow();
  TMainWindow(const TMainWindow&) = delete;
  TMainWindow& operator=(const TMainWindow&) = delete;

  // Creates the window and its controls, centred on the screen, hidden. With `Settings` the
  // form, the window's size and the column widths come back from there and are written back
  // when the window closes; the first start (nothing stored) shows the defaults.
  void Create(HINSTANCE Instance, std::unique_ptr<TKeyValues> Settings = nullptr);
  HWND Handle() const { return fWindow; }
  // Writes the form and the window's layout to the settings now.
  void SaveSettings();
  // Whether closing the window ends the thread's message loop (the program's window does;
  // windows made one after another by checks do not).
  void SetQuitOnClose(bool Value) { fQuitOnClose = Value; }

  // The message loop's hook for the window's keyboard: Tab, Enter, Esc, mnemonics and the
  // page keys. True when the message was handled.
  bool PreTranslate(MSG& Msg);
  // The control that gets the focus when the window is active again.
  HWND SavedFocus() const { return fSavedFocus; }

  // The control with the given identifier, wherever it sits.
  HWND Control(int Id) const;
  // The control that plays a role of the Tab cycle.
  HWND ControlOf(const TControlRef& Ref) const;
  HWND DateTabs() const { return fPageControl1; }
  // Shows inner page `Index` of the Date & Time page.
  void ShowSubpage(int Index);
  // Shows page `Index` of the tab control, as a click on its tab does.
  void ShowPage(int Index);
  int PageIndex() const;
  // Ctrl+Tab and its kin: the page `Step` pages on, with the focus on its first control.
  void StepPage(int Step);

  // What the window shows and counts, for checks.
  TFindFileW& FindFile() { return *fFindFile; }
  const TResultStore& Store() const { return fStore; }
  TResultList& List() { return *fList; }
  // The status bar's whole text, what of it shows in the bar's width, and its tip.
  std::u16string StatusText() const;
  std::u16string StatusShown() const { return fStatusText.Shown(); }
  std::u16string StatusTip() const { return fStatusText.Tip(); }
  int Folders() const { return fStatus.Folders(); }
  int SortedColumn() const { return fSortedColumn; }
  bool Descending() const { return fDescending; }
  int ProgressFrame() const { return fProgress.Frame(); }
  const TRowTexts& Texts() const { return fTexts; }
  // Modal boxes go through here, so that checks can answer them.
  using TMessageBox =
      std::function<int(HWND Owner, const wchar_t* Text, const wchar_t* Caption, UINT Type)>;
  void SetMessageBox(TMessageBox Box) { fMessageBox = std::move(Box); }

  // Replaces the shell and its dialogs (checks answer them themselves).
  void SetShell(std::unique_ptr<TShell> Shell) { fShell = std::move(Shell); }

  // The handlers, named after their control and event.
  void FindButtonClick();
  void StopButtonClick();
  void SpeedButton1Click();
  void FoundFilesColumnClick(int Column);
  void OpenFileItemClick();
  void OpenFileLocationItemClick();
  void CopyPathItemClick();
  void ExportResultsItemClick();
  void SelectAllRows();
  // A click on the status bar: the folders the last search could not read, if any.
  void StatusBarClick();
  // The popup menu of the list at a point of the screen.
  void ShowPopupMenu(POINT ScreenPoint);
  // That menu as it would show now, each item enabled or greyed; the caller destroys it.
  HMENU MakePopupMenu() const;
  // The full paths of the selected rows, in list order.
  std::vector<std::wstring> SelectedPaths() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);

  void MeasureFont();
  // Moved to a monitor of another scale: a new font and layout, at the suggested frame.
  void DpiChanged(UINT Dpi, const RECT& Suggested);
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
  void PlaceDateTabs();
  // The first control of the page on show, in the Tab order, that can take the focus.
  HWND FirstOfPage() const;
  void FocusPage();
  // Moves the focus as the dialog manager does (an edit's text is selected).
  void FocusControl(HWND Control);
  // Whether the control and every container up to the window are shown.
  bool ShownInWindow(HWND Control) const;
  bool Mine(HWND Hwnd) const;
  // Alt+letter: the core's mnemonic on the page on show; any other letter does nothing.
  void MnemonicKey(char16_t Letter);
  // The focused control is kept while the window is inactive, and given back after.
  void SaveFocus();
  void RestoreFocus();
  // Location takes the list's width that the other columns leave.
  void FitLocationColumn();
  static LRESULT CALLBACK ListSubclass(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam,
                                       UINT_PTR Id, DWORD_PTR Self);
  void DateBoxClick(int Id);
  void AttributeBoxClick(HWND Box);
  void Command(int Id, int Code, HWND From);
  LRESULT Notify(NMHDR& Header);
  void RestoreSettings();
  void ContextMenu(HWND From, LPARAM Where);
  void DragRows();

  // The component's events and the hand-over from its worker.
  void BindEvents();
  void SearchBegin();
  void SearchFinish();
  void DrainPending();
  void ShowProgress();
  // Unthreaded: handles the window's pending messages while the walk runs below this call.
  void ProcessPendingMessages();
  void ShowWorkerError(std::unique_ptr<std::wstring> Text);
  void SetStatus(std::u16string_view Text);
  void Close();
  // A box or dialog of the window's own: the focused control is kept while it is open and has
  // the focus again after, whoever answers it.
  template <class TShow>
  auto Modal(TShow&& Show) {
    // Saved before the box disables the window (which takes the focus away); given back when
    // the window is active again (WM_ACTIVATE).
    SaveFocus();
    return Show();
  }
  int Ask(const wchar_t* Text, const wchar_t* Caption, UINT Type) {
    return Modal([&] { return fMessageBox(fWindow, Text, Caption, Type); });
  }

  HWND fWindow = nullptr;
  HINSTANCE fInstance = nullptr;
  TFont fFont;
  TLayout fLayout;
  HWND fPageControl = nullptr;
  std::array<HWND, kPageCount> fPages{};
  HWND fPageControl1 = nullptr;
  std::array<HWND, kDatePageCount> fDatePages{};
  HWND fStatusBar = nullptr;
  TStatusText fStatusText;
  std::vector<HWND> fContainers;  // the window and every page, outermost first
  HWND fSavedFocus = nullptr;
  bool fFitting = false;  // FitLocationColumn is running: the list's resizing comes back to it

  TResultStore fStore;
  TRowTexts fTexts;
  std::unique_ptr<TResultList> fList;
  TProgressPanel fProgress;
  std::unique_ptr<TKeyValues> fSettings;
  TMessageBox fMessageBox;
  std::unique_ptr<TShell> fShell = std::make_unique<TShell>();
  bool fQuitOnClose = true;

  TSearchStatus fStatus;
  std::u16string fLastExportFolder;  // where the last export went
  std::uint32_t fStartTime = 0;
  int fSortedColumn = 0;
  bool fDescending = false;
  bool fCloseRequested = false;  // closed during an unthreaded search: closes after it
  TPendingResults fPending;
  // Where the search's events go, in either mode.
  TSearchFeed fFeed;
  // A threaded search that failed waits here while its error box is open.
  TWorkerHold fErrorHold;
  // Last, so that it is torn down (waiting for its worker) while the above still exist.
  std::unique_ptr<TFindFileW> fFindFile;
};

}  // namespace vindrel::ui::win32
