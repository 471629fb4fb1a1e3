// The window's result commands on a real search: Ctrl+C puts the selected rows' paths on the
// clipboard, Enter in the list opens rather than searches (and asks first for many rows),
// Export writes every row and says so, or tells why not.
#include "tests/win32ui/WindowFixture.h"

#include <commctrl.h>

#include <algorithm>

#include "tests/win32/ReadBack.h"

namespace vindrel::test {
namespace {

using namespace ui::win32;

std::wstring W(std::u16string_view Text) {
  return std::wstring(Text.begin(), Text.end());
}

// A key pressed in the list as the message loop hands it over, with Ctrl down or not.
bool PressInList(TMainWindow& Window, WPARAM Key, bool Control) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = Control ? 0x80 : 0;
  ::SetKeyboardState(keys);
  MSG message{Window.Control(idFoundFiles), WM_KEYDOWN, Key, 0, 0, {}};
  const bool handled = Window.PreTranslate(message);
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
  return handled;
}

void SelectAll(HWND List) {
  ListView_SetItemState(List, -1, LVIS_SELECTED, LVIS_SELECTED);
}

std::vector<std::wstring> StorePaths(const TMainWindow& Window) {
  std::vector<std::wstring> paths;
  for (int row = 0; row < Window.Store().Count(); ++row)
    paths.push_back(W(Window.Store().FullPath(row)));
  return paths;
}

class ResultActions : public WindowFixture {};

TEST_F(ResultActions, CtrlCInTheListCopiesTheSelectedPaths) {
  Win32Tree tree;
  tree.File(u"a.txt");
  tree.File(u"ü b, c.txt");
  tree.File(u"sub\\日本.txt");
  Find(u"*.txt", tree.Root(), false);
  ASSERT_EQ(window->Store().Count(), 3);
  HWND list = Control(idFoundFiles);

  // Only the selected row.
  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_TRUE(PressInList(*window, 'C', true));
  ClipboardContents one = ReadClipboard(window->Handle());
  ASSERT_TRUE(one.Opened);
  EXPECT_EQ(one.Files, std::vector<std::wstring>{W(window->Store().FullPath(1))});
  EXPECT_EQ(one.Text, W(window->Store().FullPath(1)));

  SelectAll(list);
  ASSERT_TRUE(PressInList(*window, 'C', true));
  ClipboardContents all = ReadClipboard(window->Handle());
  std::vector<std::wstring> expected = {W(tree.Path(u"a.txt")), W(tree.Path(u"ü b, c.txt")),
                                        W(tree.Path(u"sub\\日本.txt"))};
  std::sort(expected.begin(), expected.end());
  std::vector<std::wstring> files = all.Files;
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, expected);
  EXPECT_EQ(all.Files, StorePaths(*window));  // in the list's order
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ResultActions, EnterInTheListOpensAndAsksFirstForManyRowsInsteadOfSearching) {
  Win32Tree tree;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    tree.File(std::u16string(name.begin(), name.end()));
  }
  Find(u"*.txt", tree.Root(), false);
  ASSERT_EQ(window->Store().Count(), 12);
  const std::u16string summary = window->StatusText();
  SelectAll(Control(idFoundFiles));

  // The boxes are answered OK, not Yes: nothing is opened.
  ASSERT_TRUE(PressInList(*window, VK_RETURN, false));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(L"12"), std::wstring::npos) << testing::PrintToString(boxes[0]);
  // No new search: the rows and their selection stay.
  EXPECT_EQ(window->StatusText(), summary);
  EXPECT_EQ(window->List().SelectedRows().size(), 12u);
}

TEST_F(ResultActions, ExportWritesEveryRowAndSaysSoOrTellsWhyNot) {
  Win32Tree tree;
  tree.File(u"a.txt", "1");
  tree.File(u"sub\\b.txt", "22");
  tree.Folder(u"out\\");
  Find(u"*.txt", tree.Root(), false);
  ASSERT_EQ(window->Store().Count(), 2);

  const std::u16string path = tree.Path(u"out\\results.csv");
  ASSERT_TRUE(window->ExportResultsTo(W(path)));
  const std::string csv = FileBytes(path);
  EXPECT_EQ(csv.rfind("Name,Location,", 0), 0u) << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  EXPECT_NE(csv.find("a.txt"), std::string::npos);
  EXPECT_NE(csv.find("b.txt"), std::string::npos);
  EXPECT_EQ(window->StatusText(), u"2 row(s) exported to " + path);
  EXPECT_TRUE(boxes.empty());

  const std::u16string missing = tree.Path(u"gone\\results.csv");
  EXPECT_FALSE(window->ExportResultsTo(W(missing)));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(L"could not be saved to " + W(missing)), std::wstring::npos)
      << testing::PrintToString(boxes[0]);
  EXPECT_EQ(window->StatusText(), u"2 row(s) exported to " + path);
}

}  // namespace
}  // namespace vindrel::test
