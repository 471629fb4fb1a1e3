// Content options end to end: -c PHRASE with -s (case), -w (whole word) and -x (excluded).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/support/SharedTree.h"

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

class Content : public SharedTree<Content, ::testing::TestWithParam<ContentRow>> {
 public:
  static void Fill(TempTree& t) {
    t.File("title.txt", "Say Hello World\n");
    t.File("lower.txt", "say hello world\n");
    t.File("joined.txt", "helloworld\n");
    t.File("other.txt", "goodbye\n");
    // UTF-16 LE with its byte-order mark: "hello"
    t.File("wide.txt", std::string("\xff\xfeh\0e\0l\0l\0o\0", 12));
  }
};

TEST_P(Content, SelectsFilesByTheirContent) {
  std::vector<std::string> args = GetParam().options;
  args.push_back(tree->Root());
  ExpectFound(RunFind(args), *tree, GetParam().expected);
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
