/*
 * Stands in for a person at the window: it sets and clicks controls by sending messages, runs the
 * message loop until a search is over, and reads the result rows back as text. SetUp makes a
 * window for each test, and MakeWindow can replace it later with one that has other settings.
 * Message boxes are collected in boxes, which MakeWindow does not empty, so texts from an earlier
 * window stay there.
 */
#include "tests/win32ui/WindowFixture.h"

#include "ui/win32/Win.h"

#include <commctrl.h>

namespace vindrel::test {

void WindowFixture::SetUp() {
  MakeWindow();
}

void WindowFixture::TearDown() {
  window.reset();
}

void WindowFixture::MakeWindow(std::unique_ptr<ui::TKeyValues> Settings,
                               std::shared_ptr<platform::FileSystem> Files) {
  window.reset();
  window = std::make_unique<TMainWindow>(std::move(Files));
  // A quit message left in the thread's queue by one window could end the message loop of the
  // next.
  window->SetQuitOnClose(false);
  window->Create(::GetModuleHandleW(nullptr), std::move(Settings));
  // Every box the window shows lands here instead of on the screen.
  window->SetMessageBox([this](HWND, const wchar_t* Text, const wchar_t* Caption, UINT) {
    // Caption "Find" with text "Done" is kept as "Find: Done", and the window is answered as if OK
    // had been pressed.
    boxes.push_back(std::wstring(Caption) + L": " + Text);
    return IDOK;
  });
  // Left hidden: its controls work all the same, and a shown window costs Wine two seconds
  // to take down on a display without a window manager.
}

void WindowFixture::SetText(int Id, std::u16string_view Text) {
  ::SetWindowTextW(Control(Id), std::wstring(Text.begin(), Text.end()).c_str());
}

void WindowFixture::SetTicked(int Id, bool Ticked) {
  ::SendMessageW(Control(Id), BM_SETCHECK, Ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void WindowFixture::Click(int Id) {
  ::SendMessageW(Control(Id), BM_CLICK, 0, 0);
}

bool WindowFixture::WaitIdle() {
  return ui::win32::RunMessagesUntil(
      *window,
      [&] {
        // Both must hold: a search may be over while Find is still disabled, and a disabled button
        // would ignore the next Click.
        return !window->FindFile().Busy() && ::IsWindowEnabled(Control(ui::win32::idFindButton));
      },
      60000);
}

void WindowFixture::Find(std::u16string_view Masks, std::u16string_view Location, bool Threaded) {
  SetText(ui::win32::idFileName, Masks);
  SetText(ui::win32::idLocation, Location);
  SetTicked(ui::win32::idThreaded, Threaded);
  Click(ui::win32::idFindButton);
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(WaitIdle());
}

void WindowFixture::StartLongThreadedSearch(Win32Tree& Tree) {
  for (int i = 0; i < 300; ++i) {
    // Runs from d0\x.txt to d299\x.txt, so each file needs a folder of its own.
    const std::string name = "d" + std::to_string(i) + "\\x.txt";
    Tree.File(std::u16string(name.begin(), name.end()));
  }
  SetText(ui::win32::idFileName, u"*.txt");
  SetText(ui::win32::idLocation, Tree.Root());
  SetTicked(ui::win32::idThreaded, true);
  Click(ui::win32::idFindButton);
}

void WindowFixture::ClickHeader(int Column) {
  NMLISTVIEW click{};
  click.hdr.hwndFrom = Control(ui::win32::idFoundFiles);
  click.hdr.idFrom = ui::win32::idFoundFiles;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = Column;
  ::SendMessageW(window->Handle(), WM_NOTIFY, ui::win32::idFoundFiles,
                 reinterpret_cast<LPARAM>(&click));
}

std::vector<std::vector<std::u16string>> WindowFixture::ListRows() const {
  HWND list = Control(ui::win32::idFoundFiles);
  std::vector<std::vector<std::u16string>> rows;
  const int count = ListView_GetItemCount(list);
  for (int r = 0; r < count; ++r) {
    std::vector<std::u16string> row;
    for (int c = 0; c < ui::ColumnCount; ++c) {
      // Holds 1023 characters and the closing null; a longer text comes back cut.
      wchar_t text[1024] = {};
      ListView_GetItemText(list, r, c, text, 1024);
      row.emplace_back(reinterpret_cast<const char16_t*>(text));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vindrel::test
