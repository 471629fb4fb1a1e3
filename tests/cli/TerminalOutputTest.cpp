// Names that would steer a terminal: shown escaped on one, their exact bytes everywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/TerminalText.h"
#include "platform/Unicode.h"
#include "tests/cli/FindRunner.h"
#include "tests/cli/JsonLite.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

// One row per kind of character: the name on disk and as a terminal shows it.
struct Shown {
  const char* label;
  std::string name, shown;
};

const std::vector<Shown> kNames = {
    {"Plain", "plain.txt", "plain.txt"},
    {"Letters",
     "\xC3\xBC"
     "ber \xE6\x97\xA5.txt",
     "\xC3\xBC"
     "ber \xE6\x97\xA5.txt"},
    {"Emoji", "\xF0\x9F\x98\x80.txt", "\xF0\x9F\x98\x80.txt"},
    {"TitleEscape",
     "a\x1b]0;PWNED\x07"
     "b",
     "a\\e]0;PWNED\\ab"},
    {"LineBreaks", "cr\rlf\nx", "cr\\rlf\\nx"},
    {"Tab", "tab\there", "tab\\there"},
    {"OtherControls", "nul-less\x01\x08\x0b\x0c\x7f", "nul-less\\x01\\b\\v\\f\\x7F"},
    {"Backslash", "back\\slash", "back\\\\slash"},
    {"C1Control", "c1\xC2\x85x\xC2\x9b", "c1\\u0085x\\u009B"},
    {"BidiOverride", "invoice\xE2\x80\xAEtxt.exe", "invoice\\u202Etxt.exe"},
    {"BidiIsolates", "\xE2\x81\xA6x\xE2\x81\xA9\xD8\x9C\xE2\x80\x8F",
     "\\u2066x\\u2069\\u061C\\u200F"},
    {"StrayBytes", "stray\x9b\xff", "stray\\x9B\\xFF"},
};

void PrintTo(const Shown& row, std::ostream* os) {
  *os << row.label;
}

class TerminalText : public ::testing::TestWithParam<Shown> {};

TEST_P(TerminalText, EscapesWhatATerminalActsOn) {
  const std::u16string units = platform::Utf8ToUtf16(GetParam().name);
  std::string out = "x/";  // appended to, never replaced
  cli::AppendTerminalText(units, out);
  EXPECT_EQ(out, "x/" + GetParam().shown);
  EXPECT_EQ(cli::NeedsTerminalEscapes(units), GetParam().name != GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cli, TerminalText, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.label); });

class TerminalOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& row : kNames) tree.File("d/" + row.name, "x");
  }
  std::vector<std::string> Expected(bool escaped) const {
    std::vector<std::string> lines;
    for (const auto& row : kNames)
      lines.push_back(tree.Path("d/") + (escaped ? row.shown : row.name));
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  TempTree tree;
};

TEST_F(TerminalOutput, PlainOnATerminalIsEscaped) {
  RunOptions options;
  options.outTerminal = true;
  const RunResult r = RunFind({"--all-attributes", "-n", "*", tree.Path("d")}, options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SortedLines(r.out), Expected(true));
}

TEST_F(TerminalOutput, TableOnATerminalIsEscaped) {
  RunOptions options;
  options.outTerminal = true;
  const RunResult r =
      RunFind({"--format", "table", "--all-attributes", "-n", "*", tree.Path("d")}, options);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> names;
  for (const auto& line : SortedLines(r.out)) names.push_back(line.substr(0, line.find('\t')));
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected;
  for (const auto& row : kNames) expected.push_back(row.shown);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

// What a program reads keeps the bytes, a terminal or not.
TEST_F(TerminalOutput, NullAndJsonKeepTheBytesOnATerminal) {
  std::vector<std::string> exact;
  for (const auto& row : kNames) exact.push_back(tree.Path("d/") + row.name);
  std::sort(exact.begin(), exact.end());
  RunOptions options;
  options.outTerminal = true;
  const RunResult null = RunFind({"-0", "--all-attributes", "-n", "*", tree.Path("d")}, options);
  EXPECT_EQ(null.status, 0) << null.err;
  EXPECT_EQ(SortedLines(null.out, '\0'), exact);
  const RunResult json =
      RunFind({"--format", "json", "--all-attributes", "-n", "*", tree.Path("d")}, options);
  std::vector<std::string> paths;
  for (const auto& event : JsonLines(json.out))
    if (event["event"].Utf8() == "match") paths.push_back(event["path"].Utf8());
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, exact);
}

TEST_F(TerminalOutput, APipeKeepsTheBytes) {
  const RunResult r = RunFind({"--all-attributes", "-n", "*", tree.Path("d")});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const auto& row : kNames)
    EXPECT_NE(r.out.find(tree.Path("d/") + row.name + "\n"), std::string::npos) << row.label;
}

// The lines on standard error name folders too: a location the user gave, or with --verbose
// any folder or entry that cannot be read.
TEST_F(TerminalOutput, ErrorLinesOnATerminalAreEscaped) {
  RunOptions options;
  options.errTerminal = true;
  const std::string missing = tree.Path("gone\x1b[31mred\x07");
  const RunResult r = RunFind({"-n", "*.none", missing}, options);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(tree.Path("gone\\e[31mred\\a") + ": No such file or directory"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
  // Through a pipe the line keeps the bytes, for a script that reads it.
  const RunResult piped = RunFind({"-n", "*.none", missing});
  EXPECT_NE(piped.err.find(missing + ": No such file or directory"), std::string::npos)
      << piped.err;
}

}  // namespace
}  // namespace vindrel::test
