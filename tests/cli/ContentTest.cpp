// Content options end to end: -c PHRASE with -s (case), -w (whole word) and -x (excluded).
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/cli/FoundPaths.h"
#include "tests/support/SuiteTree.h"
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

class Content : public SuiteTree<Content, ContentRow> {
 public:
  static void Build(TempTree& tree) {
    tree.File("title.txt", "Say Hello World\n");
    tree.File("lower.txt", "say hello world\n");
    tree.File("joined.txt", "helloworld\n");
    tree.File("other.txt", "goodbye\n");
    // UTF-16 LE with its byte-order mark: "hello"
    tree.File("wide.txt", std::string("\xff\xfeh\0e\0l\0l\0o\0", 12));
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

// A match found early shows in a pipe while the search goes on: here a content scan of many
// hundreds of megabytes (sparse, so cheap to make) follows it, and Ctrl-C after the first line must
// still find the search running.
TEST(PipedOutput, AMatchIsWrittenWhileTheSearchGoesOn) {
  TempTree first, second;
  first.File("early.txt", "hello");
  second.File("huge.bin");
  std::filesystem::resize_file(second.Path("huge.bin"), std::uintmax_t{512} << 20);
  RunningFind find({"-c", "hello", first.Root(), second.Root()}, 0);
  std::string line;
  ASSERT_TRUE(find.ReadLine(line));
  EXPECT_EQ(line, first.Path("early.txt"));
  find.Signal(SIGINT);
  EXPECT_EQ(find.ReadAll(), "");
  EXPECT_EQ(find.Wait(), 130);
  // Cancelled, so the line came before the end of the search.
  const std::string err = find.ReadErrors();
  EXPECT_EQ(err.rfind("Search cancelled - ", 0), 0u) << err;
}

// procfs gives text for files whose size says 0: they are not read, so the phrase can be
// neither found in them nor missed; each is counted as an entry that could not be read.
TEST(PseudoFiles, HaveNoVerdictEitherWay) {
  if (!std::filesystem::exists("/proc/version")) GTEST_SKIP() << "no procfs";
  for (const char* excluded : {"", "-x"}) {
    SCOPED_TRACE(excluded);
    std::vector<std::string> args = {"-c", "Linux", "-n", "version", "-d", "1", "--verbose"};
    if (*excluded != '\0') args.push_back(excluded);
    args.push_back("/proc");
    const RunResult r = RunFind(args);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("/proc/version: reports no size"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1 entry could not be read"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace vindrel::test
