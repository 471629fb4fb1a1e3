// vindrel-find.exe end to end on Windows: backslash paths in its JSON, attributes as stored,
// arguments that the ANSI code page cannot hold, and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "platform/Paths.h"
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

// The help's own example: -X with a full path keeps out of that folder, however it is written.
TEST(Win32Find, AFullPathAfterExcludeKeepsOutOfThatFolder) {
  Win32Tree tree;
  tree.File(u"Windows\\notepad.exe");
  tree.File(u"Windows\\sub\\notepad.exe");
  tree.File(u"Tools\\notepad.exe");
  const std::u16string root = tree.Root();
  std::u16string lower, slashed;
  for (char16_t c : root) {
    lower.push_back(c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c);
    slashed.push_back(c == u'\\' ? u'/' : c);
  }
  for (const std::u16string& mask :
       {root + u"Windows", root + u"Windows\\", lower + u"windows", slashed + u"WINDOWS/",
        u"\\\\?\\" + root + u"Windows", root + u"Win*"}) {
    SCOPED_TRACE(Narrow(mask));
    const FindRun run = RunFind({u"-X", mask, u"-n", u"notepad.exe", root});
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_EQ(Found(run.out, root), (std::vector<std::string>{"Tools\\notepad.exe"})) << run.out;
  }
}

// Two folders whose names differ in case only (scripts/windows-tests makes them; Windows can
// mark a folder case-sensitive): their file IDs differ, so both are searched.
TEST(Win32Find, FoldersThatDifferInCaseOnlyAreTwoWhereTheirIdentitiesDiffer) {
  const std::u16string folder = u"C:\\vindrel-case\\";
  if (::GetFileAttributesW(L"C:\\vindrel-case\\dir\\lower.txt") == INVALID_FILE_ATTRIBUTES ||
      ::GetFileAttributesW(L"C:\\vindrel-case\\Dir\\upper.txt") == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "no case-sensitive fixture";
  const std::vector<std::string> both{"Dir\\upper.txt", "dir\\lower.txt"};
  const struct {
    std::vector<std::u16string> args;
  } rows[] = {
      {{folder + u"Dir;" + folder + u"dir"}},
      {{folder + u"Dir", folder + u"dir\\"}},
      {{u"-p", folder + u"Dir\\", u"-p", folder + u"dir\\"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Narrow(row.args.back()));
    const FindRun run = RunFind(row.args);
    EXPECT_EQ(run.status, 0u) << run.err;
    auto found = Found(run.out, folder);
    std::ranges::sort(found);
    EXPECT_EQ(found, both) << run.out;
  }
}

// One folder named twice is searched once, under the spelling given last.
TEST(Win32Find, TheLatestSpellingOfAFolderNamesIt) {
  Win32Tree tree;
  tree.File(u"vtest\\a.txt");
  std::u16string upper = tree.Root();
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
  for (const auto& [first, last] :
       {std::pair{tree.Path(u"vtest"), upper + u"VTEST\\"},
        std::pair{upper + u"VTEST\\", tree.Path(u"vtest")}}) {
    SCOPED_TRACE(Narrow(first + u";" + last));
    const FindRun run = RunFind({first + u";" + last});
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_EQ(run.out, Narrow(platform::IncludeTrailingPathDelimiter(last) + u"a.txt") + "\n");
  }
}

// A location is a folder: one named like a device is searched, never taken for the device.
TEST(Win32Find, AFolderNamedLikeADeviceIsSearchedAsAFolder) {
  Win32Tree tree;
  for (const auto* name : {u"aux", u"con", u"NUL", u"com1"})
    tree.File(std::u16string(name) + u"\\a.txt");
  for (const auto* name : {u"aux", u"con", u"NUL", u"com1"}) {
    SCOPED_TRACE(Narrow(name));
    for (const auto& location : {tree.Path(name), tree.Path(name) + u"\\"}) {
      const FindRun run = RunFind({location});
      EXPECT_EQ(run.status, 0u) << run.err;
      EXPECT_EQ(run.out, Narrow(tree.Path(name)) + "\\a.txt\n") << run.err;
    }
    const FindRun line = RunFind({u"-p", tree.Path(name) + u"\\*.txt"});
    EXPECT_EQ(line.out, Narrow(tree.Path(name)) + "\\a.txt\n") << line.err;
  }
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
      // The same after every option that takes a path or a mask.
      {u"-X \"My Notes\\\" -n *.log " + Quoted(root), "--exclude-folder \"My Notes\" -n"},
      {u"-f \"*\\obj\\\" -n *.log " + Quoted(root), "--filter \"*\\obj\" -n"},
      {u"-n \"*.log\\\" " + Quoted(root), "--name \"*.log\" "},
      // The advice keeps the meaning: "Z:" would be the drive's current folder, and "a;b"
      // a mask.
      {u"-d 1 \"Z:\\\" -n tmp", "\"Z:\\\\\" (or Z:\\ without quotes)"},
      {u"-p \"a;b\\\"", "\"a;b\\\\\" (or a;b\\ without quotes)"},
      {u"\"C:\\My Notes\\\" -n *.log", ": \"C:\\My Notes\\\\\"\n"},
      {u"--no-subfolders -n sub\\*.log " + Quoted(root), "give a path line: -p \"sub\\*.log\""},
      {u"-n \"*.txt;sub/*.log\" " + Quoted(root), "holds a path"},
      {u"-n C:*.log " + Quoted(root), "holds a path"},
      // cmd passes single quotes on.
      {u"-n '*.log' " + Quoted(root), "quote with double quotes: --name \"*.log\""},
      {u"-p '*.log' " + Quoted(root), "quote with double quotes: --path \"*.log\""},
      {u"-X 'sub' " + Quoted(root), "quote with double quotes: --exclude-folder \"sub\""},
      {u"-f '*.log' " + Quoted(root), "quote with double quotes: --filter \"*.log\""},
      {u"'" + root + u"'", "quote with double quotes: location \""},
      // Windows habits: a mask as a location, and the help asked for as elsewhere.
      {u"sub\\*.log", "give a path line: -p \"sub\\*.log\""},
      {u"-n *.log " + root + u"sub\\*", "give a path line: -p \""},
      {u"/?", "--help"},
      {u"-?", "the help is --help"},
      {u"-help", "the help is --help"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Narrow(row.line));
    const FindRun run = RunFindLine(row.line);
    EXPECT_EQ(run.status, 2u) << run.err;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

// cmd passes single quotes on: a phrase keeps them, and a warning says so.
TEST(Win32Find, APhraseInSingleQuotesIsSearchedAsTypedWithAWarning) {
  Win32Tree tree;
  tree.File(u"a.txt", "say 'hello'");
  tree.File(u"b.txt", "hello");
  const FindRun run = RunFindLine(u"-c 'hello' " + Quoted(tree.Root()));
  EXPECT_EQ(run.status, 0u) << run.err;
  EXPECT_EQ(Found(run.out, tree.Root()), (std::vector<std::string>{"a.txt"})) << run.out;
  EXPECT_NE(run.err.find("warning: -c 'hello': the single quotes are part of the phrase"),
            std::string::npos)
      << run.err;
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

// The bytes of `text` in code page `page`; empty when the page lacks one of its characters.
std::string InCodePage(UINT page, const std::u16string& text) {
  BOOL lacking = FALSE;
  BOOL* lackingFlag = page == CP_UTF8 ? nullptr : &lacking;
  const int n =
      ::WideCharToMultiByte(page, 0, W(text), int(text.size()), nullptr, 0, nullptr, lackingFlag);
  if (lacking) return {};
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(page, 0, W(text), int(text.size()), bytes.data(), n, nullptr, nullptr);
  return bytes;
}

// A path as output in code page `page` names `expected` when the system finds that entry by
// it: its 8.3 short form does.
bool NamesTheEntry(UINT page, const std::string& line, const std::u16string& expected) {
  const int n = ::MultiByteToWideChar(page, 0, line.data(), int(line.size()), nullptr, 0);
  std::u16string path(static_cast<std::size_t>(n), u'\0');
  ::MultiByteToWideChar(page, 0, line.data(), int(line.size()),
                        reinterpret_cast<wchar_t*>(path.data()), n);
  wchar_t full[1024];
  const DWORD length = ::GetLongPathNameW(W(path), full, 1024);
  return length > 0 && length < 1024 &&
         ::CompareStringOrdinal(full, int(length), W(expected), int(expected.size()), TRUE) ==
             CSTR_EQUAL;
}

// Into a file the output is UTF-8, or what --encoding asks for, so that a script reading
// another code page gets every name it can hold, and no other name in its place.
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
  };
  for (const auto& row : rows) {
    std::vector<std::u16string> args{u"-n", u"*.txt", root};
    if (row.encoding) args.insert(args.begin(), {u"--encoding", row.encoding});
    SCOPED_TRACE(row.encoding ? Narrow(row.encoding) : "default");
    const FindRun run = RunFind(args);
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_TRUE(run.out == row.one || run.out == row.other) << run.out;
  }
  // A code page holds the one name; the other is written as its short path or not at all.
  for (const auto& [encoding, page] : {std::pair{u"ansi", ::GetACP()}, {u"oem", ::GetOEMCP()}}) {
    SCOPED_TRACE(Narrow(encoding));
    const FindRun run = RunFind({u"--encoding", encoding, u"-n", u"*.txt", root});
    const std::string cafe = InCodePage(page, root + u"caf\u00E9.txt");
    ASSERT_FALSE(cafe.empty());
    std::vector<std::string> found;
    for (std::size_t start = 0, stop; start < run.out.size(); start = stop + 1) {
      stop = run.out.find('\n', start);
      found.push_back(run.out.substr(start, stop - start));
    }
    EXPECT_NE(std::ranges::find(found, cafe), found.end()) << run.out;
    EXPECT_EQ(run.out.find('?'), std::string::npos) << run.out;
    if (found.size() == 2) {
      EXPECT_EQ(run.status, 0u) << run.err;
      const std::string& other = found[0] == cafe ? found[1] : found[0];
      EXPECT_TRUE(NamesTheEntry(page, other, root + u"\u0416\u4E2D.txt")) << other;
    } else {
      EXPECT_EQ(found.size(), 1u) << run.out;
      EXPECT_EQ(run.status, 1u) << run.err;
      EXPECT_NE(run.err.find(Narrow(root + u"\u0416\u4E2D.txt") + ": not written"),
                std::string::npos)
          << run.err;
    }
  }
  const FindRun bad = RunFind({u"--encoding", u"latin1", root});
  EXPECT_EQ(bad.status, 2u);
  EXPECT_NE(bad.err.find("--encoding: unknown encoding \"latin1\""), std::string::npos) << bad.err;
}

// The guide's `for /f ... do del "%f"`: a '?' for the characters of the one match would have
// named every file of three letters.
TEST(Win32Find, AMatchIsNeverWrittenWithAWildcardForAName) {
  Win32Tree tree;
  const std::u16string match = u"\u65E5\u672C\u8A9E.txt";
  tree.File(match, "secret");
  tree.File(u"abc.txt", "public");
  tree.File(u"xyz.txt", "public");
  for (const auto* format : {u"plain", u"table"}) {
    SCOPED_TRACE(Narrow(format));
    const FindRun run =
        RunFind({u"--encoding", u"oem", u"--format", format, u"-c", u"secret", tree.Root()});
    EXPECT_EQ(run.out.find_first_of("?*"), std::string::npos) << run.out;
    if (run.out.empty()) {
      EXPECT_EQ(run.status, 1u) << run.err;
      EXPECT_NE(run.err.find(Narrow(tree.Path(match)) + ": not written"), std::string::npos)
          << run.err;
      EXPECT_NE(run.err.find("not every match could be written"), std::string::npos) << run.err;
    } else {
      // Written as its 8.3 short path, which names that file alone.
      EXPECT_EQ(run.status, 0u) << run.err;
      std::string line = run.out.substr(0, run.out.find('\n'));
      if (format == std::u16string_view(u"table")) {
        const std::size_t tab = line.find('\t');
        line = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1) + line.substr(0, tab);
      }
      EXPECT_TRUE(NamesTheEntry(::GetOEMCP(), line, tree.Path(match))) << line;
      std::cout << "[ short name ] " << line << "\n";
    }
  }
}

// json in a code page is ASCII, every other character escaped: still valid, still exact.
TEST(Win32Find, JsonInACodePageIsAsciiWithEscapes) {
  Win32Tree tree;
  tree.File(u"\u00DCber.txt");
  tree.File(u"\u65E5\u672C\u8A9E.txt");
  for (const auto* encoding : {u"ansi", u"oem"}) {
    SCOPED_TRACE(Narrow(encoding));
    const FindRun run =
        RunFind({u"--format", u"json", u"--encoding", encoding, u"-n", u"*.txt", tree.Root()});
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_TRUE(std::ranges::all_of(run.out, [](char c) { return (unsigned char)c < 0x80; }))
        << run.out;
    std::vector<std::u16string> names;
    for (const auto& m : Matches(run.out)) names.push_back(m["name"].string);
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"\u00DCber.txt", u"\u65E5\u672C\u8A9E.txt"}));
  }
}

// Names, paths and values in messages stand in double quotes, as Windows writes them; a
// phrase typed in single quotes keeps them, being the value itself.
TEST(Win32Find, MessagesQuoteWithDoubleQuotes) {
  Win32Tree tree;
  tree.File(u"sub\\a.log");
  const std::u16string root = tree.Root();
  const struct {
    std::vector<std::u16string> args;
    unsigned long status;
    std::string message;
  } rows[] = {
      {{u"--min-size", u"lots", root}, 2, "--min-size: malformed size \"lots\" (expected"},
      {{u"-a", u"hidden", root}, 2, "--attr: \"hidden\" is not NAME=STATE"},
      {{u"--format", u"xml", root}, 2, "--format: unknown format \"xml\""},
      {{u"-d", u"x", root}, 2, "--max-depth: level \"x\" is not a whole number"},
      {{u"--bogus", root}, 2, "unknown option \"--bogus\""},
      {{u"-p", u"a>" + root}, 2, "--path \"a>" + Narrow(root) + "\": \"a\" before \">\""},
      {{u"-p", root + u"sub\\*.log;*.txt"},
       1,
       "warning: --path \"" + Narrow(root) +
           "sub\\*.log;*.txt\": a path line holds one mask, and \";\" is part of it"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Narrow(row.args[0] + u" " + row.args[1]));
    const FindRun run = RunFind(row.args);
    EXPECT_EQ(run.status, row.status) << run.err;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\''), std::string::npos) << run.err;
  }
}

// A file or a device where a folder is named is said to be one, and no folder is counted as
// searched there.
TEST(Win32Find, WhatIsNoFolderIsNamedAndNotCountedAsSearched) {
  Win32Tree tree;
  tree.File(u"notes.txt", "x");
  const struct {
    std::u16string location;
    std::string line;
  } rows[] = {
      {tree.Path(u"notes.txt"), Narrow(tree.Path(u"notes.txt")) + ": is a file, not a folder\n"},
      {u"CON", ": is a device, not a folder\n"},
      {u"nul", ": is a device, not a folder\n"},
      {tree.Path(u"NUL"), ": is a device, not a folder\n"},
      {tree.Path(u"missing"), Narrow(tree.Path(u"missing")) + ": "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Narrow(row.location));
    const FindRun run = RunFind({row.location});
    EXPECT_EQ(run.status, 1u) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(row.line), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\n0 folder(s) searched and 0 file(s) found"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(" - 1 folder(s) could not be read"), std::string::npos) << run.err;
  }
}

// Standard error into a file follows --encoding as the results do; a character the code page
// lacks is escaped there, never written as '?'.
TEST(Win32Find, StandardErrorFollowsTheEncoding) {
  Win32Tree tree;
  const std::u16string missing = tree.Path(u"\u65E5\u672C");
  const FindRun wide = RunFind({u"--encoding", u"utf16", missing});
  EXPECT_EQ(wide.status, 1u);
  std::u16string text;
  for (std::size_t i = 0; i + 1 < wide.err.size(); i += 2)
    text.push_back(char16_t((unsigned char)wide.err[i] | ((unsigned char)wide.err[i + 1] << 8)));
  EXPECT_EQ(text.rfind(u"vindrel-find: " + missing + u": ", 0), 0u) << Narrow(text);
  EXPECT_NE(text.find(u"\n0 folder(s) searched"), std::u16string::npos) << Narrow(text);
  for (const auto* encoding : {u"ansi", u"oem"}) {
    SCOPED_TRACE(Narrow(encoding));
    const FindRun run = RunFind({u"--encoding", encoding, missing});
    EXPECT_EQ(run.status, 1u);
    EXPECT_NE(run.err.find(Narrow(tree.Root()) + "\\u65e5\\u672c: "), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find('?'), std::string::npos) << run.err;
  }
}

// The entries the system itself matches with `mask` in `folder`, by its own long names.
std::vector<std::u16string> SystemMatches(const std::u16string& folder,
                                          const std::u16string& mask) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW found;
  const std::u16string pattern = folder + mask;
  HANDLE find = ::FindFirstFileW(W(pattern), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do names.emplace_back(reinterpret_cast<const char16_t*>(found.cFileName));
  while (::FindNextFileW(find, &found));
  ::FindClose(find);
  return names;
}

// Many masks are tested on one listing of each folder instead of a system pass per mask: the
// matches, in their order, are the same, those found by their 8.3 short name included.
TEST(Win32Find, ManyMasksFindWhatAPassPerMaskFinds) {
  Win32Tree tree;
  // "LongDocument.texture" ends in ".TEX" as a short name only; "LongerName.txt" meets
  // "*.txt" by both names and is listed once.
  for (const auto* name :
       {u"LongDocument.texture", u"LongerName.txt", u"b.txt", u"beta.md", u"c.tex",
        u"sub\\Another long one.texture", u"sub\\bravo.txt", u"sub\\zeta.log"})
    tree.File(name);
  const std::u16string masks = u"*.tex;b*;*.txt";
  // Literal names that match nothing: enough of them that the masks go through one pass.
  std::u16string many = masks;
  for (int i = 0; i < 8; ++i) many += u";zz-none-" + platform::Utf8ToUtf16(std::to_string(i));
  const FindRun perMask = RunFind({u"-n", masks, tree.Root()});
  const FindRun onePass = RunFind({u"-n", many, tree.Root()});
  EXPECT_EQ(perMask.status, 0u) << perMask.err;
  EXPECT_EQ(onePass.status, 0u) << onePass.err;
  EXPECT_EQ(onePass.out, perMask.out);
  // Each name once, however many masks (or both its names) meet it.
  const auto found = Found(onePass.out, tree.Root());
  EXPECT_EQ(std::ranges::adjacent_find(found), found.end()) << onePass.out;
  EXPECT_NE(std::ranges::find(found, "sub\\bravo.txt"), found.end()) << onePass.out;
  // Where the volume keeps short names, the system matched the long name by its short one.
  const auto byShort = SystemMatches(tree.Root(), u"*.tex");
  if (std::ranges::find(byShort, u"LongDocument.texture") != byShort.end()) {
    EXPECT_NE(std::ranges::find(found, "LongDocument.texture"), found.end()) << onePass.out;
    EXPECT_NE(std::ranges::find(found, "sub\\Another long one.texture"), found.end())
        << onePass.out;
  } else {
    std::cout << "[ no short names ] the system matched no name by its short name\n";
  }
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
