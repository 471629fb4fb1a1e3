// The window shown and driven by real keys and clicks (SendInput): the mnemonics of every page
// after page switches, the focus on each page, Esc during a search, the focus after a box or
// another window, what the size and filter fields take, and the date picker's calendar.
#include "tests/win32ui/LiveWindow.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <set>
#include <thread>

#include "tests/win32/Win32Tree.h"
#include "ui/Keys.h"
#include "ui/TabOrder.h"
#include "ui/win32/FormControls.h"
#include "ui/win32/Text.h"

namespace vindrel::test {
namespace {

using namespace ui::win32;

std::wstring W(std::u16string_view Text) {
  return std::wstring(Text.begin(), Text.end());
}

std::wstring TextOf(HWND Control) {
  return WideString(WindowText(Control));
}

// The window searching the test's folder: Alt+F's searches there end at once.
std::function<void(TMainWindow&)> LocationAt(const Win32Tree& Tree) {
  return [Location = Tree.Root()](TMainWindow& Window) {
    SetWindowText(Window.Control(idLocation), Location);
  };
}

int PageOf(TLiveWindow& Live) {
  int page = -1;
  Live.Run([&](TMainWindow& w) { page = w.PageIndex(); });
  return page;
}

// The control each page's Ctrl+Tab lands on: its first in the Tab order.
HWND FirstOfPage(TLiveWindow& Live, int Page) {
  switch (Page) {
    case ui::pgNameLocation:
      return Live.Control(idFileName);
    case ui::pgDateTime:
      return Live.Control(idPageControl1);
    case ui::pgSizeAttributes:
      return Live.Control(idSizeMinEdit);
    default:
      return Live.Control(idFilters);
  }
}

bool IsBox(ui::TRole Role) {
  switch (Role) {
    case ui::TRole::Subfolders:
    case ui::TRole::Negate:
    case ui::TRole::WholeWord:
    case ui::TRole::CaseSensitive:
    case ui::TRole::DateBox:
    case ui::TRole::TimeBox:
    case ui::TRole::Threaded:
      return true;
    default:
      return false;
  }
}

// Every page, every letter, each reached by Ctrl+Tab from File Name: the window answers, the
// focus is on the page on show, and only the control the core names for the letter changes.
TEST(WindowKeyboard, EveryLetterOnEveryPageAfterPageSwitches) {
  Win32Tree tree;
  TLiveWindow live(LocationAt(tree));
  ui::TFormValues start;
  live.Run([&](TMainWindow& w) { start = ReadForm([&](int Id) { return w.Control(Id); }); });
  for (int page = 0; page < ui::kPageCount; ++page) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      SCOPED_TRACE("page " + std::to_string(page) + ", Alt+" + letter);
      live.Run([&](TMainWindow& w) {
        WriteForm(start, [&](int Id) { return w.Control(Id); });
        w.ShowPage(0);
      });
      live.Keys({Alt('N')});
      ASSERT_EQ(live.Focus(), live.Control(idFileName));
      for (int p = 1; p <= page; ++p) {
        live.Keys({Ctrl(VK_TAB)});
        ASSERT_EQ(PageOf(live), p);
        ASSERT_EQ(live.Focus(), FirstOfPage(live, p)) << "Ctrl+Tab to page " << p;
      }
      const std::map<int, std::wstring> before = live.Fields();
      const HWND focus = live.Focus();

      live.Keys({Alt(static_cast<WORD>(letter))});
      live.WaitIdle();
      ASSERT_TRUE(live.Answers());

      const auto target =
          ui::MnemonicTarget(static_cast<char16_t>(letter), static_cast<ui::TPage>(page), 0);
      HWND control = nullptr;
      live.Run([&](TMainWindow& w) { control = target ? w.ControlOf(*target) : nullptr; });
      std::set<int> changes;
      if (target && IsBox(target->role)) {
        changes.insert(::GetDlgCtrlID(control));
        // A date or time box enables its picker.
        if (target->role == ui::TRole::DateBox || target->role == ui::TRole::TimeBox)
          changes.insert(::GetDlgCtrlID(control) - idDateBox + idDatePicker);
      }
      const std::map<int, std::wstring> after = live.Fields();
      for (const auto& [id, value] : before) {
        if (changes.count(id))
          EXPECT_NE(after.at(id), value) << "control " << id;
        else
          EXPECT_EQ(after.at(id), value) << "control " << id;
      }
      EXPECT_EQ(PageOf(live), page);
      if (!target || !::IsWindowEnabled(control))
        EXPECT_EQ(live.Focus(), focus);  // nothing happens, Stop while no search runs
      else
        EXPECT_EQ(live.Focus(), control);
    }
  }
}

// The sequences that hung the window: a mnemonic after a page switch.
TEST(WindowKeyboard, MnemonicsAfterPageSwitchesNeverHang) {
  Win32Tree tree;
  TLiveWindow live(LocationAt(tree));
  struct Case {
    const char* name;
    std::vector<TChord> keys;
    int page;
    int focus;  // the control with the focus after
  };
  const Case cases[] = {
      {"Alt+N, Ctrl+Tab, Alt+N", {Alt('N'), Ctrl(VK_TAB), Alt('N')}, 1, idPageControl1},
      {"Alt+N, Ctrl+Tab, Alt+Q", {Alt('N'), Ctrl(VK_TAB), Alt('Q')}, 1, idPageControl1},
      {"Filters, Ctrl+Tab, Alt+B",
       {CtrlShift(VK_TAB), Alt('E'), Ctrl(VK_TAB), Alt('B')},
       0,
       idFileName},
      {"Alt+L, Ctrl+PgDn, Ctrl+PgDn, Alt+L",
       {Alt('L'), Ctrl(VK_NEXT), Ctrl(VK_NEXT), Alt('L')},
       2,
       idSizeMinEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    live.Run([](TMainWindow& w) { w.ShowPage(0); });
    for (const TChord& chord : c.keys) live.Keys({chord});
    EXPECT_TRUE(live.Answers());
    EXPECT_EQ(PageOf(live), c.page);
    EXPECT_EQ(live.Focus(), live.Control(c.focus));
  }
}

TEST(WindowKeyboard, TypingAfterAPageSwitchGoesToThePageOnShow) {
  Win32Tree tree;
  TLiveWindow live(LocationAt(tree));
  const std::wstring name = TextOf(live.Control(idFileName));
  live.Keys({Alt('N'), {VK_END}, Ctrl(VK_TAB)});
  live.Type(u"XYZ");
  EXPECT_EQ(TextOf(live.Control(idFileName)), name);
  EXPECT_EQ(live.Focus(), live.Control(idPageControl1));
  // Tab walks the page on show: the Created page's first box.
  live.Keys({{VK_TAB}});
  EXPECT_EQ(live.Focus(), live.Control(DateBoxId(0)));
  live.Keys({CtrlShift(VK_TAB)});
  EXPECT_EQ(live.Focus(), live.Control(idFileName));
  live.Type(u"abc");  // File Name's text is selected on the way in: typed over
  EXPECT_EQ(TextOf(live.Control(idFileName)), L"abc");
}

// Holds the search in one folder until the test lets it go.
class TGatedFileSystem : public platform::FileSystem {
 public:
  explicit TGatedFileSystem(std::u16string Gate) : fGate(std::move(Gate)) {}
  ~TGatedFileSystem() override {
    ::CloseHandle(entered);
    ::CloseHandle(release);
  }
  void BeginSearch() override { fInner->BeginSearch(); }
  bool ReadFolder(std::u16string_view Folder, platform::FolderListing& Listing) override {
    Pass(Folder);
    return fInner->ReadFolder(Folder, Listing);
  }
  bool Describe(platform::FolderListing& Listing, std::size_t Index) override {
    return fInner->Describe(Listing, Index);
  }
  std::unique_ptr<platform::FileReader> OpenContent(std::u16string_view Path, int& Error) override {
    Pass(Path);
    return fInner->OpenContent(Path, Error);
  }

  HANDLE entered = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

 private:
  void Pass(std::u16string_view Path) {
    if (Path.find(fGate) == std::u16string_view::npos) return;
    ::SetEvent(entered);
    ::WaitForSingleObject(release, INFINITE);
  }

  std::u16string fGate;
  std::shared_ptr<platform::FileSystem> fInner = platform::MakeSystemFileSystem();
};

TEST(WindowKeyboard, EscStopsASearchStartedWithTheMouse) {
  Win32Tree tree;
  tree.File(u"a.txt");
  tree.File(u"gate\\b.txt", "b");
  auto files = std::make_shared<TGatedFileSystem>(u"gate");
  struct Release {
    HANDLE event;
    ~Release() { ::SetEvent(event); }
  } release{files->release};
  TLiveWindow live(
      [&](TMainWindow& w) {
        SetWindowText(w.Control(idLocation), tree.Root());
        SetWindowText(w.Control(idPhrase), u"b");  // the files are read: the gate is met
        ::SendMessageW(w.Control(idThreaded), BM_SETCHECK, BST_CHECKED, 0);
      },
      files);
  live.Click(live.Control(idFindButton));
  ASSERT_EQ(::WaitForSingleObject(files->entered, 60000), WAIT_OBJECT_0);
  // Find is disabled now: the focus went on to Stop rather than to nothing.
  EXPECT_EQ(live.Focus(), live.Control(idStopButton));
  live.Keys({{VK_ESCAPE}});
  bool aborted = false;
  live.Run([&](TMainWindow& w) { aborted = w.FindFile().Aborted(); });
  EXPECT_TRUE(aborted);
  ::SetEvent(files->release);
  live.WaitIdle();
  EXPECT_EQ(live.Focus(), live.Control(idFindButton));
  live.Keys({{VK_TAB}});
  EXPECT_NE(live.Focus(), nullptr);
  EXPECT_NE(live.Focus(), live.Control(idFindButton));
}

// Another program's window, on a thread of its own, brought to the front.
class TOtherProgram {
 public:
  TOtherProgram() {
    HANDLE made = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    fThread = std::thread([&] {
      fThreadId = ::GetCurrentThreadId();
      fWindow = ::CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW, 10, 10,
                                  200, 100, nullptr, nullptr, nullptr, nullptr);
      ::ShowWindow(fWindow, SW_SHOW);
      ::SetForegroundWindow(fWindow);
      ::SetEvent(made);
      MSG msg;
      while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
      ::DestroyWindow(fWindow);
    });
    ::WaitForSingleObject(made, INFINITE);
    ::CloseHandle(made);
  }
  ~TOtherProgram() {
    ::PostThreadMessageW(fThreadId, WM_QUIT, 0, 0);
    fThread.join();
  }
  HWND Handle() const { return fWindow; }

 private:
  HWND fWindow = nullptr;
  DWORD fThreadId = 0;
  std::thread fThread;
};

TEST(WindowKeyboard, TheFocusComesBackAfterAnotherWindow) {
  Win32Tree tree;
  TLiveWindow live(LocationAt(tree));
  live.Keys({Alt('L')});
  ASSERT_EQ(live.Focus(), live.Control(idLocation));
  {
    TOtherProgram other;
    EXPECT_EQ(::GetForegroundWindow(), other.Handle());
    // Back, as Alt+Tab brings a window back.
    live.Run([](TMainWindow& w) { ::SetForegroundWindow(w.Handle()); });
    live.Keys({});
  }
  EXPECT_EQ(::GetForegroundWindow(), live.Handle());
  EXPECT_EQ(live.Focus(), live.Control(idLocation));
}

// What is typed or pasted into At Least is what Find checks, and the focus is in the field
// after the warning.
TEST(WindowKeyboard, AtLeastIsCheckedAsShown) {
  Win32Tree tree;
  auto boxes = std::make_shared<std::vector<std::wstring>>();
  TLiveWindow live([&](TMainWindow& w) {
    LocationAt(tree)(w);
    w.SetMessageBox([boxes](HWND, const wchar_t* Text, const wchar_t*, UINT) {
      boxes->push_back(Text);
      return IDOK;
    });
  });
  struct Case {
    const wchar_t* pasted;  // typed when null
    std::u16string_view typed;
    std::wstring warning;
  };
  const Case cases[] = {
      {nullptr, u"99999", L"At Least must be a number from 0 to 32767; 99999 is not."},
      {L"12abc", u"", L"At Least must be a number from 0 to 32767; \"12abc\" is not."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(W(c.typed));
    live.Run([](TMainWindow& w) { w.ShowPage(ui::pgSizeAttributes); });
    live.Keys({Alt('L')});
    ASSERT_EQ(live.Focus(), live.Control(idSizeMinEdit));
    if (c.pasted) {
      ASSERT_TRUE(::OpenClipboard(nullptr));
      ::EmptyClipboard();
      const std::size_t bytes = (std::wcslen(c.pasted) + 1) * sizeof(wchar_t);
      HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
      std::memcpy(::GlobalLock(memory), c.pasted, bytes);
      ::GlobalUnlock(memory);
      ::SetClipboardData(CF_UNICODETEXT, memory);
      ::CloseClipboard();
      live.Keys({Ctrl('V')});
    } else {
      live.Type(c.typed);
    }
    const std::wstring status = TextOf(live.Control(idStatusBar));
    live.Keys({{VK_RETURN}});  // Find
    std::vector<std::wstring> said;
    live.Run([&](TMainWindow&) { said.swap(*boxes); });
    EXPECT_EQ(said, std::vector<std::wstring>{c.warning});
    EXPECT_EQ(TextOf(live.Control(idStatusBar)), status);  // no search ran
    EXPECT_EQ(live.Focus(), live.Control(idSizeMinEdit));
    live.Run([](TMainWindow& w) { SetWindowText(w.Control(idSizeMinEdit), u"0"); });
  }
}

TEST(WindowKeyboard, TabLeavesTheFiltersBoxAndEnterMakesALine) {
  Win32Tree tree;
  TLiveWindow live(LocationAt(tree));
  live.Keys({CtrlShift(VK_TAB)});
  live.Click(live.Control(idFilters));
  ASSERT_EQ(live.Focus(), live.Control(idFilters));
  live.Type(u"a");
  live.Keys({{VK_RETURN}});
  live.Type(u"b");
  EXPECT_EQ(TextOf(live.Control(idFilters)), L"a\r\nb");
  live.Keys({{VK_TAB}});
  EXPECT_EQ(live.Focus(), live.Control(idThreaded));
  live.Keys({Shift(VK_TAB)});
  EXPECT_EQ(live.Focus(), live.Control(idFilters));
  live.Keys({Shift(VK_TAB)});
  EXPECT_EQ(live.Focus(), live.Control(idFindButton));  // Stop is disabled: passed over
  live.Keys({{VK_TAB}, Ctrl(VK_TAB)});
  EXPECT_EQ(PageOf(live), ui::pgNameLocation);
  // Esc in the box closes nothing: the page is still there.
  live.Keys({CtrlShift(VK_TAB), {VK_ESCAPE}});
  EXPECT_TRUE(::IsWindow(live.Control(idFilters)));
  EXPECT_EQ(TextOf(live.Control(idFilters)), L"a\r\nb");
  EXPECT_TRUE(live.Answers());
}

TEST(WindowKeyboard, FileNameHasTheFocusAtStartWithItsTextSelected) {
  Win32Tree tree;
  TLiveWindow live(LocationAt(tree));
  EXPECT_EQ(live.Focus(), live.Control(idFileName));
  DWORD from = 1, to = 0;
  ::SendMessageW(live.Control(idFileName), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, TextOf(live.Control(idFileName)).size());
}

TEST(WindowKeyboard, AFileNameOfAnyLengthIsKeptWhole) {
  Win32Tree tree;
  TLiveWindow live(LocationAt(tree));
  std::wstring masks;
  for (int i = 0; masks.size() < 30905; ++i) masks += L"name" + std::to_wstring(i) + L".txt;";
  masks.resize(30905);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  const std::size_t bytes = (masks.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(::GlobalLock(memory), masks.c_str(), bytes);
  ::GlobalUnlock(memory);
  ::SetClipboardData(CF_UNICODETEXT, memory);
  ::CloseClipboard();
  live.Keys({Alt('N'), Ctrl('V')});
  const std::wstring kept = TextOf(live.Control(idFileName));
  EXPECT_EQ(kept.size(), masks.size());
  EXPECT_TRUE(kept == masks);
}

TEST(WindowKeyboard, F4AndAltDownOpenTheCalendar) {
  for (const TChord key : {TChord{VK_F4}, Alt(VK_DOWN)}) {
    SCOPED_TRACE(key.alt ? "Alt+Down" : "F4");
    Win32Tree tree;
    TLiveWindow live(LocationAt(tree));
    live.Keys({Ctrl(VK_TAB)});
    live.Click(live.Control(DateBoxId(0)));  // Created: Before Date ticked
    live.Keys({{VK_TAB}});                   // its picker
    HWND picker = live.Control(idDatePicker);
    ASSERT_EQ(live.Focus(), picker);
    const auto calendar = [&] {
      HWND month = reinterpret_cast<HWND>(::SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
      return month && ::IsWindowVisible(month);
    };
    ASSERT_FALSE(calendar());
    live.Keys({key});
    EXPECT_TRUE(calendar());
    EXPECT_TRUE(live.Answers());
  }
  // A time picker has no calendar: F4 does nothing there.
  Win32Tree tree;
  TLiveWindow live(LocationAt(tree));
  live.Keys({Ctrl(VK_TAB)});
  live.Click(live.Control(TimeBoxId(0)));
  live.Keys({{VK_TAB}, {VK_F4}});
  EXPECT_EQ(live.Focus(), live.Control(idDatePicker + 1));
  EXPECT_TRUE(live.Answers());
}

// Location takes the width the other columns leave, as the vertical scroll bar comes with
// the rows and goes with them: Modified is never cut behind a horizontal scroll bar.
TEST(WindowKeyboard, TheColumnsFitTheListWithAndWithoutItsScrollBar) {
  Win32Tree tree;
  for (int i = 0; i < 80; ++i)
    tree.File(u"f" + std::u16string(1, u'a' + i % 26) + u"x" + std::u16string(1, u'a' + i / 26) +
              u".txt");
  TLiveWindow live(LocationAt(tree));
  HWND list = live.Control(idFoundFiles);
  const auto check = [&](bool rows) {
    const LONG_PTR style = ::GetWindowLongPtrW(list, GWL_STYLE);
    EXPECT_EQ((style & WS_VSCROLL) != 0, rows);
    EXPECT_EQ(style & WS_HSCROLL, 0);
    RECT client{};
    ::GetClientRect(list, &client);
    int columns = 0;
    for (int c = 0; c < 4; ++c) columns += ListView_GetColumnWidth(list, c);
    EXPECT_EQ(columns, client.right);
  };
  check(false);
  for (const std::u16string_view masks : {u"*.txt", u"*.none", u"*.txt"}) {
    SCOPED_TRACE(W(masks));
    live.Run([&](TMainWindow& w) { SetWindowText(w.Control(idFileName), masks); });
    live.Click(live.Control(idFindButton));
    live.WaitIdle();
    check(masks == u"*.txt");
  }
}

}  // namespace
}  // namespace vindrel::test
