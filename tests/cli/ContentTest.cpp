// Content options end to end: -c PHRASE with -s (case), -w (whole word) and -x (excluded).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

struct ContentRow {
  const char* label;
  std::vector<std::string> options;
  std::vector<std::string> expected;
};

void PrintTo(const ContentRow& row, std::ostream* os) {
  *os << row.label;
}

class Content : public ::testing::TestWithParam<ContentRow> {
 protected:
  static void SetUpTestSuite() {
    tree = new TempTree();
    tree->File("title.txt", "Say Hello World\n");
    tree->File("lower.txt", "say hello world\n");
    tree->File("joined.txt", "helloworld\n");
    tree->File("other.txt", "goodbye\n");
    // UTF-16 LE with its byte-order mark: "hello"
    tree->File("wide.txt", std::string("\xff\xfeh\0e\0l\0l\0o\0", 12));
  }
  static void TearDownTestSuite() {
    delete tree;
    tree = nullptr;
  }
  static TempTree* tree;
};
TempTree* Content::tree = nullptr;

TEST_P(Content, SelectsFilesByTheirContent) {
  std::vector<std::string> args = GetParam().options;
  args.push_back(tree->Root());
  const RunResult r = RunFind(args);
  std::vector<std::string> expected;
  for (const auto& name : GetParam().expected) expected.push_back(tree->Path(name));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(SortedLines(r.out), expected) << r.err;
  EXPECT_EQ(r.status, expected.empty() ? 1 : 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, Content,
    ::testing::Values(
        ContentRow{"IgnoresCaseByDefault",
                   {"-c", "HELLO"},
                   {"title.txt", "lower.txt", "joined.txt", "wide.txt"}},
        ContentRow{"CaseSensitive",
                   {"--contains", "hello", "-s"},
                   {"lower.txt", "joined.txt", "wide.txt"}},
        ContentRow{"CaseSensitiveNoMatch", {"-c", "HELLO", "--case-sensitive"}, {}},
        ContentRow{"WholeWord", {"-c", "hello", "-w"}, {"title.txt", "lower.txt", "wide.txt"}},
        ContentRow{"Excluded", {"-c", "hello", "-x"}, {"other.txt"}},
        ContentRow{"AllThree",
                   {"-c", "hello", "--case-sensitive", "--whole-word", "--excluded"},
                   {"title.txt", "joined.txt", "other.txt"}},
        ContentRow{"CombinedShortFlags",
                   {"-swx", "-c", "world"},
                   {"title.txt", "joined.txt", "other.txt", "wide.txt"}},
        ContentRow{"EmptyPhraseTestsNothing",
                   {"-c", "", "-x"},
                   {"title.txt", "lower.txt", "joined.txt", "other.txt", "wide.txt"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vindrel::test
