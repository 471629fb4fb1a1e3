// The real window, made hidden from the user's settings and driven through its messages as the
// keyboard and mouse would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/win32/Win32Tree.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessageLoop.h"

namespace vindrel::test {

using ui::win32::TMainWindow;

// Whether a control is shown within its window (the window itself stays hidden in the tests).
inline bool Shown(HWND Control) {
  return (::GetWindowLongPtrW(Control, GWL_STYLE) & WS_VISIBLE) != 0;
}

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the window (again) with these remembered values (nullptr remembers nothing) and
  // file system (nullptr: the real one).
  void MakeWindow(std::unique_ptr<ui::TKeyValues> Settings = nullptr,
                  std::shared_ptr<platform::FileSystem> Files = nullptr);

  HWND Control(int Id) const { return window->Control(Id); }
  void SetText(int Id, std::u16string_view Text);
  void SetTicked(int Id, bool Ticked);
  // BM_CLICK, as a mouse click: a disabled button ignores it.
  void Click(int Id);
  // Clicks Find and handles messages until the window is idle again.
  void Find(std::u16string_view Masks, std::u16string_view Location, bool Threaded);
  bool WaitIdle();
  // Starts a threaded search of 300 folders, one .txt file in each, that is still running when
  // this returns (the worker has 300 folders to read).
  void StartLongThreadedSearch(Win32Tree& Tree);
  // A click on a column's header.
  void ClickHeader(int Column);

  // The rows as the list view shows them: its texts, asked through the list view.
  std::vector<std::vector<std::u16string>> ListRows() const;

  std::unique_ptr<TMainWindow> window;
  // Texts of the boxes shown, with their captions.
  std::vector<std::wstring> boxes;
};

}  // namespace vindrel::test
