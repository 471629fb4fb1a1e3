// The Win32 window's shell actions: what reaches the clipboard and a drop target, the file
// browser's parameters, the grouping for several rows, the rule for opening many rows, and
// the CSV file writer.
#include "platform/win32/SaveFile.h"
#include "tests/win32/ReadBack.h"
#include "tests/win32/Win32Tree.h"
#include "ui/win32/Clipboard.h"
#include "ui/win32/DragOut.h"
#include "ui/win32/ExportCsv.h"
#include "ui/win32/ShellActions.h"
#include "ui/win32/ShellDialogs.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

namespace vindrel::ui::win32 {
namespace {

using test::ClipboardContents;
using test::DroppedFiles;
using test::FileBytes;
using test::ReadClipboard;

// Copies unit for unit: wchar_t has 16 bits on Windows, so surrogate pairs come through unchanged.
std::wstring W(std::u16string_view Text) {
  return std::wstring(Text.begin(), Text.end());
}

// Names that break naive code: blanks and commas, letters outside ASCII, a surrogate pair,
// and a path longer than MAX_PATH.
TPaths SamplePaths() {
  // Each round adds 24 units to the first 7. After 12 rounds the length is 295, not yet above 300;
  // the 13th makes it 319, well over MAX_PATH even before the file name is added.
  std::wstring deep = L"C:\\deep";
  while (deep.size() <= MAX_PATH + 40) deep += L"\\folder with a long name";
  return {L"C:\\Docs\\a b, c.txt", L"C:\\Ünïcødé\\日本語 ファイル.txt",
          L"D:\\emoji \U0001F600\\x.bin", deep + L"\\end.txt"};
}

// The units after DROPFILES, up to the end of the block.
std::wstring DropList(HGLOBAL Memory) {
  // pFiles counts bytes from the start of the block, hence the char pointer for the addition and
  // the division by the unit size for the length. The string is built with that length, so the
  // NULs between and after the paths stay in it.
  TGlobalLock lock(Memory);
  const auto* header = static_cast<const DROPFILES*>(lock.Data());
  const std::size_t size = GlobalSize(Memory);
  const auto* units =
      reinterpret_cast<const wchar_t*>(static_cast<const char*>(lock.Data()) + header->pFiles);
  return std::wstring(units, (size - header->pFiles) / sizeof(wchar_t));
}

// The expected lists carry an explicit length because a plain literal would end at its first NUL.
// For the second case that is 4 units, a NUL, 6 units and two NULs: 13.
TEST(PathData, DropFilesIsWideWithEachPathNulTerminatedAndOneMoreNul) {
  const struct {
    TPaths Paths;
    std::wstring List;
  } cases[] = {
      {{L"C:\\a.txt"}, std::wstring(L"C:\\a.txt\0\0", 10)},
      {{L"C:\\a", L"D:\\ü b"}, std::wstring(L"C:\\a\0D:\\ü b\0\0", 13)},
      {{L"\\\\server\\share\\x"}, std::wstring(L"\\\\server\\share\\x\0\0", 18)},
  };
  for (const auto& c : cases) {
    const TGlobalMemory memory = MakeDropFiles(c.Paths);
    ASSERT_TRUE(memory);
    {
      // The lock ends with this scope, before the block is read again as a list and as an HDROP.
      TGlobalLock lock(memory.get());
      const auto* header = static_cast<const DROPFILES*>(lock.Data());
      // The list starts directly behind the header, and fWide tells the receiver to read it as
      // UTF-16.
      EXPECT_EQ(header->pFiles, sizeof(DROPFILES));
      EXPECT_TRUE(header->fWide);
      EXPECT_FALSE(header->fNC);
    }
    // GlobalAlloc may round the block up; what follows the list must be zeros.
    const std::wstring list = DropList(memory.get());
    ASSERT_GE(list.size(), c.List.size());
    EXPECT_EQ(list.substr(0, c.List.size()), c.List);
    EXPECT_EQ(list.find_first_not_of(L'\0', c.List.size()), std::wstring::npos);
    EXPECT_EQ(DroppedFiles(static_cast<HDROP>(memory.get())), c.Paths);
  }
}

TEST(PathData, TextHasOnePathALineWithNoBreakAfterTheLast) {
  EXPECT_EQ(PathsText({L"C:\\a"}), L"C:\\a");
  EXPECT_EQ(PathsText({L"C:\\a", L"C:\\b c", L"C:\\ü"}), L"C:\\a\r\nC:\\b c\r\nC:\\ü");
}

// A hidden top-level window to own the clipboard (a null owner makes SetClipboardData fail).
class ClipboardOwner {
 public:
  ClipboardOwner()
      : fWindow(CreateWindowExW(0, L"STATIC", L"clipboard test", WS_OVERLAPPED, 0, 0, 10, 10,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~ClipboardOwner() {
    if (fWindow) DestroyWindow(fWindow);
  }
  HWND Get() const { return fWindow; }

 private:
  // Null when the window could not be made; the tests check Get() before they touch the clipboard.
  HWND fWindow;
};

TEST(Clipboard, CopiedPathsComeBackAsTextAndAsFiles) {
  const ClipboardOwner owner;
  ASSERT_TRUE(owner.Get());
  const TPaths paths = SamplePaths();
  ASSERT_TRUE(CopyPathsToClipboard(owner.Get(), paths));
  const ClipboardContents contents = ReadClipboard(owner.Get());
  ASSERT_TRUE(contents.Opened);
  // One copy must supply both formats: the text for editors, the file list for programs that paste
  // files.
  EXPECT_EQ(contents.Text, PathsText(paths));
  EXPECT_EQ(contents.Files, paths);

  // A second copy replaces both formats.
  const TPaths one = {L"C:\\Only\\one.txt"};
  ASSERT_TRUE(CopyPathsToClipboard(owner.Get(), one));
  const ClipboardContents again = ReadClipboard(owner.Get());
  EXPECT_EQ(again.Text, L"C:\\Only\\one.txt");
  EXPECT_EQ(again.Files, one);
}

// An empty list is refused before the clipboard is emptied, so the text copied earlier is still
// there afterwards.
TEST(Clipboard, NothingIsCopiedForNoPaths) {
  const ClipboardOwner owner;
  ASSERT_TRUE(owner.Get());
  ASSERT_TRUE(CopyPathsToClipboard(owner.Get(), {L"C:\\kept.txt"}));
  EXPECT_FALSE(CopyPathsToClipboard(owner.Get(), {}));
  EXPECT_EQ(ReadClipboard(owner.Get()).Text, L"C:\\kept.txt");
}

// The session is a member of the fixture, so it begins before the test body and ends after the
// body's COM references are gone. A failed assertion in SetUp keeps the body from running.
class OleTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fOle.Ok()); }

 private:
  TOleSession fOle;
};

TEST_F(OleTest, DragDataOffersTheFilesAndTheText) {
  const TPaths paths = SamplePaths();
  const TComRef<IDataObject> data = MakePathDataObject(paths);

  FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  // Two refusals with different codes: CF_TEXT is a format the object does not have, while the
  // stream request names a format it has in a medium it does not give.
  FORMATETC narrow{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  FORMATETC stream{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
  EXPECT_EQ(data->QueryGetData(&files), S_OK);
  EXPECT_EQ(data->QueryGetData(&text), S_OK);
  EXPECT_EQ(data->QueryGetData(&narrow), DV_E_FORMATETC);
  EXPECT_EQ(data->QueryGetData(&stream), DV_E_TYMED);

  // Every request gets memory of its own: the receiver frees it.
  STGMEDIUM first{}, second{};
  ASSERT_EQ(data->GetData(&files, &first), S_OK);
  ASSERT_EQ(data->GetData(&files, &second), S_OK);
  EXPECT_NE(first.hGlobal, second.hGlobal);
  EXPECT_EQ(DroppedFiles(static_cast<HDROP>(first.hGlobal)), paths);
  EXPECT_EQ(DroppedFiles(static_cast<HDROP>(second.hGlobal)), paths);
  ReleaseStgMedium(&first);
  ReleaseStgMedium(&second);

  STGMEDIUM plain{};
  ASSERT_EQ(data->GetData(&text, &plain), S_OK);
  {
    // The text is read up to its NUL, so the comparison also needs the block to be terminated. The
    // scope unlocks the memory before it is released.
    TGlobalLock lock(plain.hGlobal);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(lock.Data())), PathsText(paths));
  }
  ReleaseStgMedium(&plain);

  IEnumFORMATETC* made = nullptr;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &made), S_OK);
  const TComRef<IEnumFORMATETC> formats(made);
  std::vector<CLIPFORMAT> offered;
  // Next returns S_FALSE once no format is left, which ends the loop. The comparison fixes the
  // order as well: files first, then text.
  FORMATETC format;
  while (formats->Next(1, &format, nullptr) == S_OK) offered.push_back(format.cfFormat);
  EXPECT_EQ(offered, (std::vector<CLIPFORMAT>{CF_HDROP, CF_UNICODETEXT}));
}

// A trailing backslash is dropped from a folder but kept for a drive root, since "C:" alone means
// the current folder of that drive. A path with a quote in it, which no Windows file name can
// have, gives empty arguments, as does an empty path.
TEST(ShellActions, ExplorerSelectsTheEntryInANewWindowWithThePathQuoted) {
  const struct {
    std::wstring Path, Arguments;
  } cases[] = {
      {L"C:\\Docs\\a b.txt", L"/n,/select,\"C:\\Docs\\a b.txt\""},
      // A comma separates the file browser's parameters: only the quotes keep it in the path.
      {L"C:\\a,b\\c.txt", L"/n,/select,\"C:\\a,b\\c.txt\""},
      {L"C:\\Ünï\\日本.txt", L"/n,/select,\"C:\\Ünï\\日本.txt\""},
      // A folder is selected in its parent, not opened.
      {L"C:\\Docs\\sub\\", L"/n,/select,\"C:\\Docs\\sub\""},
      {L"C:\\", L"/n,/select,\"C:\\\""},
      {L"\\\\server\\share\\x.txt", L"/n,/select,\"\\\\server\\share\\x.txt\""},
      // Nothing that could end the quoted text early.
      {L"C:\\a\" /e,C:\\b", L""},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExplorerSelectArguments(c.Path), c.Arguments);
}

// Answers the next dialog this thread shows: once it is up, its buttons' texts are noted and
// OK is pressed, as a user who accepts what the dialog offers.
class DialogAnswer {
 public:
  // The hook covers this thread alone and its procedure lies in this program, so no module handle
  // is needed. An instance must exist before the dialog is opened, because that call returns only
  // when the dialog has closed.
  DialogAnswer() : fHook(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId())) {
    fCurrent = this;
  }
  ~DialogAnswer() {
    if (fHook) UnhookWindowsHookEx(fHook);
    fCurrent = nullptr;
  }
  bool Hooked() const { return fHook != nullptr; }
  bool Seen() const { return fDialog != nullptr; }
  // The visible buttons' texts, without the '&' of their mnemonics.
  const std::vector<std::wstring>& Buttons() const { return fButtons; }

 private:
  static LRESULT CALLBACK Hook(int Code, WPARAM Window, LPARAM Info) {
    DialogAnswer* self = fCurrent;
    // Only the first window activated is taken; fDialog is never cleared, so one instance answers
    // one dialog.
    if (Code == HCBT_ACTIVATE && self && !self->fDialog) {
      self->fDialog = reinterpret_cast<HWND>(Window);
      // After the dialog's own start-up, which comes first in the queue.
      SetTimer(self->fDialog, 1, 300, Press);
    }
    // The result is passed on because a nonzero value from a CBT hook would stop the activation.
    return CallNextHookEx(nullptr, Code, Window, Info);
  }
  // Called from the dialog's own message loop, on the thread that waits for the dialog. The timer
  // would repeat every 300 ms, so it is stopped first, and the buttons are noted while the dialog
  // still stands.
  static void CALLBACK Press(HWND Dialog, UINT, UINT_PTR Timer, DWORD) {
    KillTimer(Dialog, Timer);
    if (DialogAnswer* self = fCurrent) {
      EnumChildWindows(Dialog, NoteButton, reinterpret_cast<LPARAM>(self));
    }
    // Posted, not sent: this callback returns before the dialog begins to close.
    PostMessageW(Dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(Dialog, IDOK)));
  }
  // EnumChildWindows also visits children of children, so buttons nested in panels are found.
  // Returning TRUE keeps the enumeration going.
  static BOOL CALLBACK NoteButton(HWND Child, LPARAM Self) {
    wchar_t name[64] = {};
    GetClassNameW(Child, name, 64);
    if (_wcsicmp(name, L"Button") == 0 && IsWindowVisible(Child)) {
      wchar_t text[256] = {};
      GetWindowTextW(Child, text, 256);
      std::wstring plain;
      for (const wchar_t* c = text; *c; ++c)
        if (*c != L'&') plain += *c;
      // Without the marks a text such as "New &Folder" becomes "New Folder", and a plain search
      // can find it.
      reinterpret_cast<DialogAnswer*>(Self)->fButtons.push_back(plain);
    }
    return TRUE;
  }

  // Hook and timer procedures get no pointer of the caller's, so they reach the instance through
  // this one. Only one DialogAnswer may therefore live at a time.
  static inline DialogAnswer* fCurrent = nullptr;
  HHOOK fHook;
  HWND fDialog = nullptr;
  std::vector<std::wstring> fButtons;
};

// A folder made for the test in Documents and removed at its end: the folder picker does not
// list the temporary folder, which is hidden.
std::wstring DocumentsFolder() {
  // The caller has to free this string even when the call fails, so it gets its owner before the
  // result is checked. A failure gives an empty string.
  PWSTR found = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &found);
  const TTaskString owned(found);
  return SUCCEEDED(result) && owned ? std::wstring(owned.get()) : std::wstring();
}

class DocumentsFolderForTest {
 public:
  // The process id keeps test runs side by side apart; the blanks and the "ü" have to survive the
  // way through the picker.
  DocumentsFolderForTest()
      : fPath(DocumentsFolder() + L"\\vindrel start ü " + std::to_wstring(GetCurrentProcessId())) {
    // CreateDirectoryW fails for a folder that already exists, so fMade is true only for one made
    // here, and the destructor removes no other.
    fMade = CreateDirectoryW(fPath.c_str(), nullptr) != FALSE;
  }
  ~DocumentsFolderForTest() {
    if (fMade) RemoveDirectoryW(fPath.c_str());
  }
  bool Made() const { return fMade; }
  const std::wstring& Path() const { return fPath; }

 private:
  std::wstring fPath;
  bool fMade = false;
};

TEST_F(OleTest, TheFolderPickerStartsAtTheLocationAndOffersNoNewFolder) {
  const DocumentsFolderForTest folder;
  ASSERT_TRUE(folder.Made());
  const std::wstring& start = folder.Path();
  DialogAnswer answer;
  ASSERT_TRUE(answer.Hooked());
  const std::optional<std::wstring> chosen = BrowseForFolder(nullptr, L"Select a directory", start);
  ASSERT_TRUE(answer.Seen());
  // Accepting what the picker shows gives back the folder it started at.
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, start);
  // With no buttons noted, the loop below would pass without having checked anything.
  EXPECT_FALSE(answer.Buttons().empty());
  for (const std::wstring& button : answer.Buttons())
    EXPECT_EQ(button.find(L"New Folder"), std::wstring::npos) << testing::PrintToString(button);
}

TEST_F(OleTest, TheSaveDialogStartsInTheGivenFolderWithTheSuggestedName) {
  test::Win32Tree tree;
  // The root ends with a backslash, which is cut off here and written out again before the file
  // name.
  const std::wstring folder = W(tree.Root()).substr(0, tree.Root().size() - 1);
  DialogAnswer answer;
  ASSERT_TRUE(answer.Hooked());
  const std::optional<std::wstring> chosen = ChooseCsvFile(nullptr, folder + L"\\results.csv");
  ASSERT_TRUE(answer.Seen());
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, folder + L"\\results.csv");
}

// The names in the tree's root, to see that no temporary file is left.
std::vector<std::wstring> Names(const test::Win32Tree& Tree) {
  // Lists files and folders alike, without "." and "..". The result is also empty when the search
  // cannot start.
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE find = FindFirstFileW((W(Tree.Root()) + L"*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileW has already filled in the first entry, so the body runs before FindNextFileW is
  // asked.
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return names;
}

// Makes a fill that hands its parts to the sink one by one and gives up as soon as the sink
// refuses one. With FailAtEnd it reports failure only after all parts were accepted, so the writer
// has to discard data it has already taken.
platform::win32::TFileFill Blocks(std::vector<std::string> Parts, bool FailAtEnd = false) {
  return [Parts = std::move(Parts), FailAtEnd](const platform::win32::TByteSink& Sink) {
    for (const std::string& part : Parts)
      if (!Sink(part)) return false;
    return !FailAtEnd;
  };
}

TEST(SaveFile, WritesEveryBlockAndReplacesAnOldFile) {
  test::Win32Tree tree;
  tree.File(u"Ergebnisse ü.csv", "old content");
  const std::u16string path = tree.Path(u"Ergebnisse ü.csv");
  // 3 MiB in a single block between two short ones, so order and completeness are tested with very
  // unequal sizes.
  const std::string big(3 << 20, 'x');
  EXPECT_EQ(platform::win32::SaveFileReplacing(path, Blocks({"Name,Location\r\n", big, "end"})),
            "");
  EXPECT_EQ(FileBytes(path), "Name,Location\r\n" + big + "end");
  // The file written is the only name in the folder: a temporary file left beside it would be
  // listed too.
  EXPECT_EQ(Names(tree), std::vector<std::wstring>{L"Ergebnisse ü.csv"});
}

TEST(SaveFile, AFailureKeepsTheOldFileAndLeavesNothingBehind) {
  test::Win32Tree tree;
  tree.File(u"keep.csv", "old content");
  const std::u16string path = tree.Path(u"keep.csv");
  // "half" has reached the sink before the fill fails, yet the old content must still be whole.
  EXPECT_NE(platform::win32::SaveFileReplacing(path, Blocks({"half"}, true)), "");
  EXPECT_EQ(FileBytes(path), "old content");
  EXPECT_EQ(Names(tree), std::vector<std::wstring>{L"keep.csv"});
}

TEST(SaveFile, AMissingFolderIsReportedInTheSystemsWords) {
  test::Win32Tree tree;
  const std::string problem =
      platform::win32::SaveFileReplacing(tree.Path(u"no such folder\\out.csv"), Blocks({"x"}));
  // Only the fixed beginning is looked for; the reason after it comes from Windows and varies with
  // its language. The missing folder is not created either, as the empty listing shows.
  EXPECT_NE(problem.find("Cannot create the file: "), std::string::npos) << problem;
  EXPECT_TRUE(Names(tree).empty());
}

TEST(SaveFile, TheExportsMessageNamesTheFileAndTheReason) {
  test::Win32Tree tree;
  const std::wstring good = W(tree.Path(u"good.csv"));
  EXPECT_EQ(SaveCsv(good, Blocks({"a\r\n"})), L"");
  EXPECT_EQ(FileBytes(tree.Path(u"good.csv")), "a\r\n");

  const std::wstring bad = W(tree.Path(u"missing\\out.csv"));
  const std::wstring message = SaveCsv(bad, Blocks({"a"}));
  // rfind from position 0 can match only at the start, so a result of 0 means the message begins
  // with this text.
  EXPECT_EQ(message.rfind(
                L"The results could not be saved to " + bad + L".\n\nCannot create the file: ", 0),
            0u)
      << testing::PrintToString(message);
}

TEST(SaveFile, LongPathsAreWritten) {
  test::Win32Tree tree;
  const std::u16string folder = test::DeepFolders(12);
  tree.Folder(folder);
  const std::u16string path = tree.Path(folder + u"out.csv");
  // Makes sure the path really exceeds the classic limit of 260; a shorter one would prove nothing
  // about long paths.
  ASSERT_GT(path.size(), static_cast<std::size_t>(MAX_PATH));
  EXPECT_EQ(platform::win32::SaveFileReplacing(path, Blocks({"a,b\r\n"})), "");
  EXPECT_EQ(FileBytes(path), "a,b\r\n");
}

}  // namespace
}  // namespace vindrel::ui::win32
