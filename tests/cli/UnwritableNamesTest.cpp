// --encoding with a code page: a name the page cannot hold is never written with '?' in its
// place (a script's `del` would widen it to other files); json stays lossless and valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/cli/JsonLite.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

// Latin-1 holds "Ünïcode" but not "日本語"; POSIX file systems keep no 8.3 short names.
class UnwritableNames : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.File("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt", "secret");  // 日本語.txt
    tree.File("\xC3\x9Cn\xC3\xAF" "code.txt", "secret");               // Ünïcode.txt
    tree.File("abc.txt", "public");
    tree.File("xyz.txt", "public");
  }
  RunResult Run(std::vector<std::string> args) {
    args.push_back(tree.Root());
    RunOptions options;
    options.extraEnv = {"LC_ALL=C.ISO-8859-1"};
    return RunFind(args, options);
  }
  TempTree tree;
};

TEST_F(UnwritableNames, ANameThePageCannotHoldIsSkippedWithAWarningAndStatusOne) {
  const std::string held = tree.Root() + "\xDCn\xEF" "code.txt";
  const struct {
    std::vector<std::string> args;
    std::string out;
  } rows[] = {
      {{"--encoding", "ansi", "-c", "secret"}, held + "\n"},
      {{"--encoding", "oem", "-c", "secret"}, held + "\n"},
      {{"--encoding", "ansi", "-c", "secret", "-0"}, held + std::string(1, '\0')},
      {{"--encoding", "ansi", "-c", "secret", "--format", "table"}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args[1] + " " + row.args.back());
    const RunResult r = Run(row.args);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out.find('?'), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("abc.txt"), std::string::npos) << r.out;
    if (!row.out.empty()) EXPECT_EQ(r.out, row.out);
    else EXPECT_EQ(r.out.rfind("\xDCn\xEF" "code.txt\t", 0), 0u) << r.out;
    // The warning, in the output's code page as well, names the file with an escape for each
    // character the page lacks, and says why the status is 1.
    EXPECT_NE(r.err.find("\\u65e5\\u672c\\u8a9e.txt: not written"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('?'), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not every match could be written: 1 skipped"), std::string::npos)
        << r.err;
  }
  // In UTF-8 and UTF-16 every name is written.
  for (const char* encoding : {"utf8", "utf16"}) {
    const RunResult r = Run({"--encoding", encoding, "-c", "secret"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("not written"), std::string::npos) << r.err;
  }
}

TEST_F(UnwritableNames, JsonInACodePageIsAsciiWithEscapes) {
  for (const char* encoding : {"ansi", "oem"}) {
    SCOPED_TRACE(encoding);
    const RunResult r = Run({"--encoding", encoding, "--format", "json", "-c", "secret"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::ranges::all_of(r.out, [](char c) { return (unsigned char)c < 0x80; }))
        << r.out;
    std::vector<std::u16string> names;
    for (const auto& line : JsonLines(r.out))
      if (line["event"].string == u"match") names.push_back(line["name"].string);
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"\u00DCn\u00EFcode.txt", u"\u65E5\u672C\u8A9E.txt"}));
  }
  // --explain is json too; a mask keeps its bytes, as names do (UTF-8 here).
  const RunResult explain = Run({"--encoding", "ansi", "--explain", "-n", "\xC3\x9C*"});
  EXPECT_EQ(explain.status, 0) << explain.err;
  EXPECT_NE(explain.out.find("\"masks\":[\"\\u00dc*\"]"), std::string::npos) << explain.out;
}

}  // namespace
}  // namespace vindrel::test
