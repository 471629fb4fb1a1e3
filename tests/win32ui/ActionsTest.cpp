// The result list's actions of the real window: open, show in the browser, copy, export, and
// the folder picker; the shell and its dialogs are answered by the test.
#include "tests/win32ui/WindowFixture.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/win32/ReadBack.h"
#include "ui/Keys.h"
#include "ui/Places.h"
#include "ui/win32/Text.h"

namespace vindrel::test {
namespace {

using namespace ui::win32;

// Stands in for the real shell: it keeps what the window asked for and answers from fields the
// test sets beforehand, so no program, browser or dialog opens.
class RecordingShell : public TShell {
 public:
  std::optional<std::wstring> Open(const std::wstring& Path) override {
    opened.push_back(Path);
    // An empty answer means the file was opened; a text is the reason it was not.
    return openFailure;
  }
  void ShowSelected(const std::wstring& Path) override { shown.push_back(Path); }
  void ShowSelectedInFolder(const std::wstring& Folder,
                            const std::vector<std::wstring>& Names) override {
    // One call becomes one line, "folder|name|name", in the same list as ShowSelected's plain
    // paths. A test can so check both the grouping and the order of the calls.
    std::wstring line = Folder;
    for (const auto& name : Names) line += L"|" + name;
    shown.push_back(line);
  }
  std::optional<std::wstring> PickFolder(HWND, const std::wstring& Start) override {
    pickerStart = Start;
    return folder;
  }
  std::optional<std::wstring> PickSaveFile(HWND, const std::wstring& Suggestion) override {
    suggestion = Suggestion;
    return saveAs;
  }

  // What a drop target would read: the data object's file list.
  void DragOut(IDataObject& Data) override {
    // Counted before the data is read, so a drag whose object offers no file list still shows up
    // in `drags`, while `dragged` keeps its earlier value.
    ++drags;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(Data.GetData(&format, &medium))) return;
    // The names are copied out while the medium is still held; releasing it can free the memory
    // behind the HDROP.
    dragged = DroppedFiles(static_cast<HDROP>(medium.hGlobal));
    ::ReleaseStgMedium(&medium);
  }

  std::vector<std::wstring> opened, shown, dragged;
  int drags = 0;
  std::wstring pickerStart, suggestion;
  // What the two pickers answer; empty stands for a cancelled dialog, which is also the state at
  // the start.
  std::optional<std::wstring> folder, saveAs;
  std::optional<std::wstring> openFailure;  // what Open answers
};

class WindowActions : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    auto recorder = std::make_unique<RecordingShell>();
    // The window takes ownership on the next line, so this plain pointer is kept to set answers
    // and read records. It is valid only while the window holds this shell.
    shell = recorder.get();
    window->SetShell(std::move(recorder));
  }
  // Leaves three rows in a fixed order, so tests can name them by number: 0 is a.txt, 1 is "b
  // c.txt" and 2 is sub\d.txt. The space in one name and the subfolder of another are there for
  // the path checks.
  void Search(Win32Tree& Tree) {
    Tree.File(u"a.txt", "a");
    Tree.File(u"b c.txt", "bc");
    Tree.File(u"sub\\d.txt", "d");
    Find(u"*.txt", Tree.Root(), true);
    ASSERT_EQ(window->Store().Count(), 3);
    window->List().SortBy(ui::ColName, false);  // a.txt, b c.txt, d.txt
  }
  void Select(std::initializer_list<int> Rows) {
    HWND list = Control(idFoundFiles);
    // Index -1 addresses every row, so an earlier selection is dropped first and Select({}) leaves
    // nothing selected.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (int row : Rows) ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
  }
  // SendMessageW returns only after the window has handled the command, so results can be checked
  // on the next line.
  void Menu(int Item) { ::SendMessageW(window->Handle(), WM_COMMAND, Item, 0); }
  std::wstring W(const std::u16string& Text) { return WideString(Text); }

  RecordingShell* shell = nullptr;
};

TEST_F(WindowActions, OpenHandsEachSelectedRowToItsProgram) {
  Win32Tree tree;
  Search(tree);
  Menu(idOpenFileItem);
  EXPECT_TRUE(shell->opened.empty());  // nothing selected
  Select({0, 2});
  Menu(idOpenFileItem);
  // Rows come in list order, each with its own folder: d.txt is opened from "sub", not from the
  // root.
  EXPECT_EQ(shell->opened,
            (std::vector<std::wstring>{W(tree.Path(u"a.txt")), W(tree.Path(u"sub\\d.txt"))}));
}

TEST_F(WindowActions, AFolderRowOpensByItsFullPath) {
  Win32Tree tree;
  tree.Folder(u"folder");
  ::SendMessageW(Control(idAttribute + 4), BM_SETCHECK, BST_INDETERMINATE, 0);  // folders too
  Find(u"folder", tree.Root(), true);
  ASSERT_EQ(window->Store().Count(), 1);
  Select({0});
  // The notification a list sends its parent on a double click, built by hand, so no mouse input
  // is needed.
  NMITEMACTIVATE click{};
  click.hdr = {Control(idFoundFiles), idFoundFiles, static_cast<UINT>(NM_DBLCLK)};
  click.iItem = 0;
  ::SendMessageW(window->Handle(), WM_NOTIFY, idFoundFiles, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(shell->opened, std::vector<std::wstring>{W(tree.Path(u"folder"))});
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowActions, AFailedOpenIsSaidAndStopsThere) {
  Win32Tree tree;
  Search(tree);
  Select({0, 1});
  shell->openFailure = L"The system cannot find the file specified.\r\n";
  Menu(idOpenFileItem);
  // Two rows were selected, but the failure of the first ends the run: b c.txt is never tried and
  // only one box appears.
  EXPECT_EQ(shell->opened, std::vector<std::wstring>{W(tree.Path(u"a.txt"))});
  ASSERT_EQ(boxes.size(), 1u);
  // The system's reason ends in a line break, which must not reach the box.
  EXPECT_EQ(boxes[0], L"Open: Cannot open \"" + W(tree.Path(u"a.txt")) +
                          L"\": The system cannot find the file specified.");
}

TEST(ShellTest, OpeningWhatIsNotThereGivesTheSystemsReason) {
  // The real shell this time, not the recorder: the path must not exist, so the call fails and
  // nothing is opened.
  TShell shell;
  const auto reason = shell.Open(L"C:\\no such folder here\\nothing.txt");
  ASSERT_TRUE(reason);
  EXPECT_FALSE(reason->empty());
}

TEST_F(WindowActions, EnterInTheListOpensTheSelection) {
  Win32Tree tree;
  Search(tree);
  Select({1});
  ::SetFocus(Control(idFoundFiles));
  // Enter is handed straight to PreTranslate, which sees a key before it is dispatched. The
  // message names the list as its target; the row count below shows that the key did not start a
  // search instead.
  MSG enter{Control(idFoundFiles), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  window->PreTranslate(enter);
  EXPECT_EQ(shell->opened, std::vector<std::wstring>{W(tree.Path(u"b c.txt"))});
  EXPECT_EQ(window->Store().Count(), 3);  // no new search
}

TEST_F(WindowActions, TypingANamesFirstLettersFindsItsRow) {
  Win32Tree tree;
  Search(tree);
  HWND list = Control(idFoundFiles);
  ::SetFocus(list);
  // Two characters in a row must be taken as one prefix, "D.", and match d.txt despite the
  // capital. The row found is both focused and selected.
  for (wchar_t c : std::wstring(L"D."))
    ::SendMessageW(list, WM_CHAR, c, 1);      // a repeat count of one, as a key press gives
  EXPECT_EQ(window->List().FocusedRow(), 2);  // d.txt
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 2);
}

int RowIcon(HWND List, int Row) {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = Row;
  // Starts at -1, so a query that fills in nothing fails the "at least 0" checks instead of
  // passing as icon 0.
  item.iImage = -1;
  ListView_GetItem(List, &item);
  return item.iImage;
}

TEST_F(WindowActions, RowsShowTheSystemsIconOfTheirKind) {
  Win32Tree tree;
  tree.File(u"a.txt");
  tree.File(u"b.TXT");
  tree.File(u"c.bat");
  tree.Folder(u"folder");
  ::SendMessageW(Control(idAttribute + 4), BM_SETCHECK, BST_INDETERMINATE, 0);  // folders too
  Find(u"*", tree.Root(), true);
  window->List().SortBy(ui::ColName, false);  // a.txt, b.TXT, c.bat, folder
  ASSERT_EQ(window->Store().Count(), 4);
  HWND list = Control(idFoundFiles);
  EXPECT_NE(ListView_GetImageList(list, LVSIL_SMALL), nullptr);
  EXPECT_GE(RowIcon(list, 0), 0);
  EXPECT_EQ(RowIcon(list, 1), RowIcon(list, 0));  // one kind, whatever the letter case
  EXPECT_GE(RowIcon(list, 3), 0);
  EXPECT_NE(RowIcon(list, 3), RowIcon(list, 0));  // a folder is not a text file
}

TEST_F(WindowActions, OpeningManyRowsAsksFirst) {
  Win32Tree tree;
  // The names run from fa.txt to fl.txt, twelve in all.
  for (int i = 0; i < 12; ++i) tree.File(u"f" + std::u16string(1, u'a' + i) + u".txt");
  Find(u"*.txt", tree.Root(), false);
  window->SelectAllRows();
  Menu(idOpenFileItem);
  ASSERT_EQ(boxes.size(), 1u);
  // The expected text comes from the same function as the window's, so a change of wording does
  // not break this test; the count of 12 is what matters.
  EXPECT_EQ(boxes[0], L"Open: " + W(ui::OpenConfirmationText(12)));
  EXPECT_TRUE(shell->opened.empty());  // the box's answer was not Yes
}

TEST_F(WindowActions, OpenFileLocationSelectsTheRowsInTheBrowser) {
  Win32Tree tree;
  Search(tree);
  Select({1});
  Menu(idOpenFileLocationItem);
  Select({0, 1, 2});
  Menu(idOpenFileLocationItem);
  // The first command had one row and gives a single full path. The second had three rows in two
  // folders and gives one line per folder, with the names relative to it.
  EXPECT_EQ(shell->shown,
            (std::vector<std::wstring>{W(tree.Path(u"b c.txt")), W(tree.Root()) + L"|a.txt|b c.txt",
                                       W(tree.Path(u"sub\\")) + L"|d.txt"}));
}

TEST_F(WindowActions, CopyPathPutsTextAndFilesOnTheClipboard) {
  Win32Tree tree;
  Search(tree);
  Select({0, 2});
  Menu(idCopyPathItem);
  ASSERT_TRUE(::OpenClipboard(window->Handle()));
  // The clipboard owns the handles it returns: they are locked and read here but never freed.
  HANDLE text = ::GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(text, nullptr);
  // One path per line, with a line break between them and none after the last.
  EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(::GlobalLock(text))),
            W(tree.Path(u"a.txt")) + L"\r\n" + W(tree.Path(u"sub\\d.txt")));
  ::GlobalUnlock(text);
  auto drop = static_cast<HDROP>(::GetClipboardData(CF_HDROP));
  ASSERT_NE(drop, nullptr);
  // Index 0xFFFFFFFF asks for the number of files instead of a name.
  ASSERT_EQ(::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  wchar_t name[MAX_PATH];
  ::DragQueryFileW(drop, 1, name, MAX_PATH);
  EXPECT_EQ(std::wstring(name), W(tree.Path(u"sub\\d.txt")));
  ::CloseClipboard();
}

TEST_F(WindowActions, DraggingRowsOutHandsOverTheSelectedFiles) {
  Win32Tree tree;
  Search(tree);
  const auto beginDrag = [&](int Row) {
    NMLISTVIEW info{};
    info.hdr = {Control(idFoundFiles), static_cast<UINT_PTR>(idFoundFiles),
                static_cast<UINT>(LVN_BEGINDRAG)};
    info.iItem = Row;
    ::SendMessageW(window->Handle(), WM_NOTIFY, idFoundFiles, reinterpret_cast<LPARAM>(&info));
  };
  Select({});
  // Row -1 with an empty selection must not reach the shell at all.
  beginDrag(-1);
  EXPECT_EQ(shell->drags, 0);  // nothing to drag
  Select({0, 2});
  beginDrag(2);
  EXPECT_EQ(shell->drags, 1);
  // The drag began on row 2, yet a.txt comes first: the files follow the order of the list, not
  // the row under the mouse.
  EXPECT_EQ(shell->dragged,
            (std::vector<std::wstring>{W(tree.Path(u"a.txt")), W(tree.Path(u"sub\\d.txt"))}));
  // Sorted the other way, the rows carry their own paths.
  window->List().SortBy(ui::ColName, true);  // d.txt, b c.txt, a.txt
  Select({0, 1});
  beginDrag(0);
  EXPECT_EQ(shell->dragged,
            (std::vector<std::wstring>{W(tree.Path(u"sub\\d.txt")), W(tree.Path(u"b c.txt"))}));
}

std::string ReadFile(const std::wstring& Path) {
  // Binary mode keeps the byte order mark and the "\r\n" line ends as written, so the test sees
  // the real bytes. A file that cannot be opened reads as empty text.
  std::ifstream in(std::filesystem::path(Path), std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST_F(WindowActions, ExportWritesEveryRowAsCsv) {
  Win32Tree tree;
  Search(tree);
  shell->saveAs = W(tree.Path(u"out.csv"));
  Menu(idExportResultsItem);
  const std::string csv = ReadFile(*shell->saveAs);
  // The three bytes in front of "Name" are the UTF-8 byte order mark.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "\xEF\xBB\xBFName,Location,Size,Modified,Path");
  // The header and three rows make four line ends, so the last row is ended too.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
  EXPECT_NE(csv.find("b c.txt,"), std::string::npos);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(window->StatusText(), ui::ExportDoneText(3, tree.Path(u"out.csv")));
  // Proposed in the searched folder first, then where the last export went.
  EXPECT_EQ(shell->suggestion, W(tree.Path(u"results.csv")));
  // The suggestion is recorded before the save of the same command takes place. This export into
  // "sub" is therefore still offered the root, where out.csv went, and only the third command is
  // offered "sub".
  shell->saveAs = W(tree.Path(u"sub\\again.csv"));
  Menu(idExportResultsItem);
  EXPECT_EQ(shell->suggestion, W(tree.Path(u"results.csv")));
  Menu(idExportResultsItem);
  EXPECT_EQ(shell->suggestion, W(tree.Path(u"sub\\results.csv")));
}

TEST_F(WindowActions, AnExportThatCannotBeWrittenSaysSo) {
  Win32Tree tree;
  Search(tree);
  // The folder "missing" was never made, so the file cannot be created there, and the export is
  // expected not to make the folder itself.
  shell->saveAs = W(tree.Path(u"missing\\out.csv"));
  Menu(idExportResultsItem);
  ASSERT_EQ(boxes.size(), 1u);
  // The file and the system's reason.
  EXPECT_NE(boxes[0].find(L"could not be saved to " + *shell->saveAs + L".\n\nCannot create"),
            std::wstring::npos)
      << testing::PrintToString(boxes[0]);
  EXPECT_EQ(::GetFileAttributesW(shell->saveAs->c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WindowActions, ThePickedFolderReplacesLocation) {
  const struct {
    const wchar_t* picked;
    // Used only by rows without a box; a row with one expects the starting text instead, so its
    // value here is not compared.
    const char16_t* location;  // Location afterwards
    std::size_t boxes;
  } rows[] = {
      {L"D:\\Data", u"D:\\Data\\", 0},
      {L"C:\\", u"C:\\", 0},
      {L"D:\\semi;colon", u"C:\\", 1},  // left as it was
  };
  for (const auto& row : rows) {
    // Set again for each row, since a successful pick replaces the whole list. The picker must
    // start in the first of the two folders, C:\.
    SetText(idLocation, u"C:\\;D:\\");
    boxes.clear();
    shell->folder = row.picked;
    Click(idSpeedButton1);
    EXPECT_EQ(shell->pickerStart, L"C:\\");
    EXPECT_EQ(WindowText(Control(idLocation)),
              row.boxes ? std::u16string(u"C:\\;D:\\") : std::u16string(row.location));
    // A ";" separates folders in Location, so a picked name containing one would read as two
    // folders. It is refused with a box instead.
    EXPECT_EQ(boxes.size(), row.boxes);
  }
  // The refused pick in the last row left both folders in place, and a cancelled picker must leave
  // them there as well.
  shell->folder.reset();  // cancelled
  Click(idSpeedButton1);
  EXPECT_EQ(WindowText(Control(idLocation)), u"C:\\;D:\\");
}

}  // namespace
}  // namespace vindrel::test
