// vindrel-find.exe end to end on Windows: backslash paths in its JSON, attributes as stored,
// arguments that the ANSI code page cannot hold, and its exit status.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Unicode.h"
#include "tests/cli/JsonLite.h"
#include "tests/win32/FindProcess.h"
#include "tests/win32/Win32Tree.h"

#include <windows.h>

namespace vindrel::test {
namespace {

const wchar_t* W(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

std::vector<JsonValue> Matches(const std::string& out) {
  std::vector<JsonValue> matches;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t stop = out.find('\n', start);
    const auto value = ParseJson(out.substr(start, stop - start));
    EXPECT_TRUE(value.has_value()) << out.substr(start, stop - start);
    if (value && (*value)["event"].string == u"match") matches.push_back(*value);
    if (stop == std::string::npos) break;
    start = stop + 1;
  }
  return matches;
}

TEST(Win32Find, JsonNamesEachMatchWithItsBackslashFolderAndStoredAttributes) {
  Win32Tree tree;
  tree.File(u"a.txt", "hello");
  tree.File(u"sub\\c.txt", "c");
  tree.File(u"b.log");
  const bool readOnly = tree.SetAttributes(u"a.txt", FILE_ATTRIBUTE_READONLY);
  const FindRun run = RunFind({u"--format", u"json", u"-n", u"*.txt", tree.Root()});
  EXPECT_EQ(run.status, 0u) << run.err;
  const auto matches = Matches(run.out);
  ASSERT_EQ(matches.size(), 2u) << run.out;
  std::vector<std::pair<std::u16string, std::u16string>> found;
  for (const auto& m : matches) found.emplace_back(m["location"].string, m["name"].string);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found[0], std::make_pair(tree.Root(), std::u16string(u"a.txt")));
  EXPECT_EQ(found[1], std::make_pair(tree.Path(u"sub\\"), std::u16string(u"c.txt")));
  for (const auto& m : matches)
    if (m["name"].string == u"a.txt") {
      EXPECT_EQ(m["size"].number, 5);
      if (readOnly) {
        EXPECT_EQ(int(m["attributes"].number) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
      }
    }
}

TEST(Win32Find, ArgumentsOutsideTheAnsiCodePageSurvive) {
  Win32Tree tree;
  // Cyrillic and CJK names: no Western ANSI code page holds them.
  const std::u16string folder = u"\u0416\u4E2D";
  tree.File(folder + u"\\\u00FC\u0431.txt", "x");
  const FindRun run = RunFind({u"--format", u"json", u"-n", u"\u00FC*.txt", tree.Path(folder)});
  EXPECT_EQ(run.status, 0u) << run.err;
  const auto matches = Matches(run.out);
  ASSERT_EQ(matches.size(), 1u) << run.out;
  EXPECT_EQ(matches[0]["location"].string, tree.Path(folder + u"\\"));
  EXPECT_EQ(matches[0]["name"].string, u"\u00FC\u0431.txt");
}

TEST(Win32Find, NothingMatchedExitsWithOne) {
  Win32Tree tree;
  tree.File(u"a.txt");
  const FindRun run = RunFind({u"-n", u"*.none", tree.Root()});
  EXPECT_EQ(run.status, 1u);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("1 folder(s) searched and 0 file(s) found"), std::string::npos) << run.err;
}

// The lines of a plain output, relative to `root`, sorted.
std::vector<std::string> Found(const std::string& out, const std::u16string& root) {
  std::vector<std::string> found;
  const std::string prefix = Narrow(root);
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t stop = out.find('\n', start);
    std::string line = out.substr(start, stop - start);
    if (line.starts_with(prefix)) line.erase(0, prefix.size());
    found.push_back(line);
    if (stop == std::string::npos) break;
    start = stop + 1;
  }
  std::sort(found.begin(), found.end());
  return found;
}

// "/" is a delimiter in every path mask, as in every path on Windows.
TEST(Win32Find, ForwardSlashesInFolderAndFilterMasksAreDelimiters) {
  Win32Tree tree;
  tree.File(u"a.txt");
  tree.File(u"sub\\b.txt");
  tree.File(u"sub\\deep\\c.txt");
  const std::u16string root = tree.Root();
  const struct {
    std::vector<std::u16string> args;
    std::vector<std::string> found;
  } rows[] = {
      {{u"-X", u"*/sub"}, {"a.txt"}},   {{u"-X", u"sub/"}, {"a.txt"}},
      {{u"-X", u"*\\sub"}, {"a.txt"}},  {{u"-X", u"*/deep"}, {"a.txt", "sub\\b.txt"}},
      {{u"-f", u"*/sub/*"}, {"a.txt"}}, {{u"-f", u">*/deep/*", u"-f", u"*"}, {"sub\\deep\\c.txt"}},
  };
  for (const auto& row : rows) {
    std::vector<std::u16string> args{u"-n", u"*.txt"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    args.push_back(root);
    SCOPED_TRACE(Narrow(row.args[1]));
    const FindRun run = RunFind(args);
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_EQ(Found(run.out, root), row.found) << run.out;
  }
}

// A "/" begins a path here, never an option.
TEST(Win32Find, ASlashBeginsALocationNotAnOption) {
  Win32Tree tree;
  tree.File(u"d\\a.txt");
  tree.File(u"d\\x\\y\\b.txt");
  std::u16string slashed = tree.Path(u"d");
  for (char16_t& c : slashed)
    if (c == u'\\') c = u'/';
  // Written as "C:/...": the drive stays, the rest is what a "/d 2" habit would look like.
  const FindRun run = RunFind({u"-n", u"*.txt", slashed});
  EXPECT_EQ(run.status, 0u) << run.err;
  EXPECT_EQ(Found(run.out, tree.Root()), (std::vector<std::string>{"d\\a.txt", "d\\x\\y\\b.txt"}));
  const FindRun option = RunFind({u"-n", u"*.txt", u"/d", u"2", tree.Path(u"d")});
  // "/d" and "2" are two more locations (missing ones), not a depth of two.
  EXPECT_NE(option.out.find("b.txt"), std::string::npos) << option.out << option.err;
  EXPECT_NE(option.err.find("\\d: "), std::string::npos) << option.err;
}

TEST(Win32Find, ArgumentsThatCannotMeanWhatTheySayAreRefused) {
  Win32Tree tree;
  tree.File(u"sub\\a.log");
  const std::u16string root = tree.Root();
  const struct {
    std::u16string line;
    std::string message;
  } rows[] = {
      // cmd's habit: the "\" before the closing quote keeps the quote, and -n joins the path.
      {Quoted(root) + u"sub\\\" -n *.log", "before a closing quote"},
      {u"-p \"" + root + u"sub\\\" -n *.log", "before a closing quote"},
      {u"--no-subfolders -n sub\\*.log " + Quoted(root), "give a path line: -p \"sub\\*.log\""},
      {u"-n \"*.txt;sub/*.log\" " + Quoted(root), "holds a path"},
      {u"-n C:*.log " + Quoted(root), "holds a path"},
      // cmd passes single quotes on.
      {u"-n '*.log' " + Quoted(root), "quote with double quotes: --name \"*.log\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Narrow(row.line));
    const FindRun run = RunFindLine(row.line);
    EXPECT_EQ(run.status, 2u) << run.err;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(Win32Find, MessagesAndTableRowsWriteFoldersAsTheyAreTyped) {
  Win32Tree tree;
  tree.File(u"sub\\a.txt");
  const FindRun missing = RunFind({tree.Path(u"nope\\")});
  EXPECT_EQ(missing.status, 1u);
  EXPECT_NE(missing.err.find(Narrow(tree.Path(u"nope")) + ": "), std::string::npos) << missing.err;
  const FindRun table = RunFind({u"--format", u"table", u"-n", u"*.txt", tree.Root()});
  EXPECT_EQ(table.status, 0u) << table.err;
  EXPECT_NE(table.out.find("a.txt\t" + Narrow(tree.Path(u"sub\\")) + "\t"), std::string::npos)
      << table.out;
  EXPECT_EQ(table.out.find("\\\\"), std::string::npos) << table.out;
}

// The bytes of `text` in code page `page`, as the system writes them ("?" for what it lacks).
std::string InCodePage(UINT page, const std::u16string& text) {
  const int n = ::WideCharToMultiByte(page, 0, W(text), int(text.size()), nullptr, 0, "?", nullptr);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(page, 0, W(text), int(text.size()), bytes.data(), n, "?", nullptr);
  return bytes;
}

// Into a file the output is UTF-8, or what --encoding asks for, so that a script reading
// another code page gets every name it can hold.
TEST(Win32Find, OutputToAFileInTheEncodingAsked) {
  Win32Tree tree;
  tree.File(u"caf\u00E9.txt");
  tree.File(u"\u0416\u4E2D.txt");
  const std::u16string root = tree.Root();
  const auto lines = [&root](std::u16string_view a, std::u16string_view b) {
    return root + std::u16string(a) + u"\n" + root + std::u16string(b) + u"\n";
  };
  // Sorted as the output comes is the file system's order; both orders are accepted.
  const std::u16string one = lines(u"caf\u00E9.txt", u"\u0416\u4E2D.txt");
  const std::u16string other = lines(u"\u0416\u4E2D.txt", u"caf\u00E9.txt");
  const auto utf16 = [](const std::u16string& text) {
    std::string bytes;
    for (char16_t u : text) bytes += {char(u & 0xFF), char(u >> 8)};
    return bytes;
  };
  const struct {
    const char16_t* encoding;
    std::string one, other;
  } rows[] = {
      {nullptr, platform::Utf16ToUtf8(one), platform::Utf16ToUtf8(other)},
      {u"utf8", platform::Utf16ToUtf8(one), platform::Utf16ToUtf8(other)},
      {u"UTF16", utf16(one), utf16(other)},
      {u"ansi", InCodePage(::GetACP(), one), InCodePage(::GetACP(), other)},
      {u"oem", InCodePage(::GetOEMCP(), one), InCodePage(::GetOEMCP(), other)},
  };
  for (const auto& row : rows) {
    std::vector<std::u16string> args{u"-n", u"*.txt", root};
    if (row.encoding) args.insert(args.begin(), {u"--encoding", row.encoding});
    SCOPED_TRACE(row.encoding ? Narrow(row.encoding) : "default");
    const FindRun run = RunFind(args);
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_TRUE(run.out == row.one || run.out == row.other) << run.out;
  }
  const FindRun bad = RunFind({u"--encoding", u"latin1", root});
  EXPECT_EQ(bad.status, 2u);
  EXPECT_NE(bad.err.find("--encoding: unknown encoding 'latin1'"), std::string::npos) << bad.err;
}

TEST(Win32Find, AClosedPipeIsNamedAsSuch) {
  Win32Tree tree;
  for (int i = 0; i < 400; ++i)
    tree.File(platform::Utf8ToUtf16("file-with-a-long-name-" + std::to_string(i) + ".txt"));
  const std::string err = RunIntoClosedPipe({u"--format", u"table", tree.Root()});
  EXPECT_NE(err.find("cannot write the output: Broken pipe"), std::string::npos) << err;
}

}  // namespace
}  // namespace vindrel::test
