// Criteria that can select nothing are searched as asked, with a warning that says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

// Runs the command-line search on small trees and reads back its exit status, results and
// messages. A table row holds arguments, the warning they should draw and the status; the
// parameterized test puts in the real root, runs the search, then checks status, warning and
// closing summary. Rows without a warning are near misses, whose criteria look crossed but are
// not, or find nothing for another cause. Two plain tests with trees of their own cover a mask
// that holds ';' and the encoding of messages.
struct Warning {
  const char* label;
  std::vector<std::string> args;
  std::string warning;  // empty: none expected
  int status;           // the search runs as asked
};

void PrintTo(const Warning& row, std::ostream* os) {
  *os << row.label;
}

class Warnings : public ::testing::TestWithParam<Warning> {};

TEST_P(Warnings, SayWhyNothingCanMatchAndStillSearch) {
  TempTree tree;
  // The text is 9 bytes long, which SizesEqual relies on: with 9 and 9B as its limits the file
  // still matches and the status is 0. It is also not empty, so --empty beside --max-size 1 ends
  // with 1.
  tree.File("a/b.txt", "some text");
  // "@/" stands for the fixture's root, in the arguments and in the warning; without it the
  // root is the last argument.
  const auto expand = [&tree](std::string text) {
    for (auto at = text.find("@/"); at != std::string::npos; at = text.find("@/"))
      text.replace(at, 2, tree.Root());
    return text;
  };
  std::vector<std::string> args;
  bool located = false;
  for (const auto& arg : GetParam().args) {
    // Looks at the argument before expansion, as the placeholder is gone afterwards. One hit keeps
    // the root from being added; a row that wants it too names "@/" itself.
    located = located || arg.find("@/") != std::string::npos;
    args.push_back(expand(arg));
  }
  if (!located) args.push_back(tree.Root());
  const RunResult r = RunFind(args);
  // Status 0 goes with a search that found something, 1 with one that ran and found nothing. A
  // warning does not change it: EmptyPhraseMatchesEveryFile warns and ends with 0.
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  const std::string warning = expand(GetParam().warning);
  if (warning.empty()) {
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
  } else {
    // From position 0, rfind can match only at the very beginning, so the warning has to precede
    // all other messages. The newline makes a warning with extra words at its end fail.
    EXPECT_EQ(r.err.rfind("vindrel-find: warning: " + warning + "\n", 0), 0u) << r.err;
  }
  EXPECT_NE(r.err.find(" folder(s) searched and "), std::string::npos) << r.err;
}

// Some rows turn on how a bound is read. In OneWholeDay noon does not cross the bare date
// 2024-03-01, so as an upper bound that date reaches past its own midnight. Times without a date
// are compared with each other, 13:00 against 12:59:59.999, but draw no warning beside a date. The
// labels become test names, so they must be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cli, Warnings,
    ::testing::Values(
        Warning{"SizesCrossed",
                {"--min-size", "2K", "--max-size", "1K"},
                "--min-size 2K is above --max-size 1K, so no file matches",
                1},
        Warning{"SizesEqual", {"--min-size", "9", "--max-size", "9B"}, "", 0},
        Warning{"DatesCrossed",
                {"--modified-after", "2024-03-02", "--modified-before", "2024-03-01"},
                "--modified-after 2024-03-02 is later than --modified-before 2024-03-01, so no "
                "entry matches",
                1},
        Warning{"OneWholeDay",
                {"--created-after", "2024-03-01T12:00", "--created-before", "2024-03-01"},
                "",
                1},
        Warning{
            "InstantsCrossed",
            {"--accessed-after", "2024-03-01 12:00:01", "--accessed-before", "2024-03-01T12:00"},
            "--accessed-after 2024-03-01 12:00:01 is later than --accessed-before "
            "2024-03-01T12:00, so no entry matches",
            1},
        Warning{"TimesOfDayCrossed",
                {"--modified-after", "13:00", "--modified-before", "12:59:59.999"},
                "--modified-after 13:00 is later than --modified-before 12:59:59.999, so no "
                "entry matches",
                1},
        Warning{"TimeOfDayBesideADate",
                {"--modified-after", "13:00", "--modified-before", "2000-01-01"},
                "",
                1},
        Warning{"LevelsCrossed",
                {"--min-level", "3", "--max-level", "2"},
                "--min-level 3 is deeper than the deepest level walked, 2, so nothing is "
                "reported",
                1},
        // Levels that cross only once a location's prefix or the switch of subfolders is
        // applied, each per location.
        Warning{"PrefixMaximumAboveMinLevel",
                {"--min-level", "3", "--", "-2>@/"},
                "'-2>@/': the first level reported, 3, is deeper than the deepest level walked, "
                "2, so nothing there is reported",
                1},
        Warning{"PrefixMinimumBelowMaxDepth",
                {"-d", "2", "--", "3->@/"},
                "'3->@/': the first level reported, 3, is deeper than the deepest level walked, "
                "2, so nothing there is reported",
                1},
        Warning{"NoSubfoldersBesideMinLevel",
                {"--no-subfolders", "--min-level", "2"},
                "'@/' is searched without its subfolders, and the first level reported is 2, so "
                "nothing there is reported",
                1},
        Warning{"ThisFolderOnlyBesideMinLevel",
                {"--min-level", "2", "-p", "<@/*.txt"},
                "'<@/*.txt' is searched without its subfolders, and the first level reported "
                "is 2, so nothing there is reported",
                1},
        Warning{"PrefixSetsItsOwnLevels",
                {"--min-level", "3", "2>@/"},
                "'2>@/': the prefix '2>' reports levels 1 to 2, so --min-level 3 does not apply "
                "there (a prefix 'A-B>' sets both levels)",
                0},
        Warning{"PrefixWithBothLevels", {"--min-level", "3", "2-2>@/"}, "", 0},
        Warning{"EmptyBesideAMinimumSize",
                {"--empty", "--min-size", "1"},
                "--empty selects files of size 0 and --min-size 1 none of them, so no file "
                "matches",
                1},
        Warning{"EmptyBesideAMaximumSize", {"--empty", "--max-size", "1"}, "", 1},
        // -n's habit of ';' between masks, in a path line whose one mask keeps it.
        Warning{"PathLineMaskHoldsASemicolon",
                {"-p", "@/a/*.txt;*.md"},
                "--path '@/a/*.txt;*.md': a path line holds one mask, and ';' is part of it, "
                "so it matches names holding ';'; for several masks give --path once for each",
                1},
        Warning{"PathLineFolderHoldsASemicolon", {"-p", "@/a;b/", "@/"}, "", 1},
        Warning{"EmptyPhraseMatchesEveryFile",
                {"-c", ""},
                "-c '': an empty phrase is in every file, so every file matches",
                0}),
    [](const auto& info) { return std::string(info.param.label); });

// The warning's path line is searched as typed: a name holding ';' is its match.
TEST(PathLineWarning, TheMaskKeepsItsSemicolon) {
  TempTree tree;
  tree.File("a/x.txt;y.md", "x");
  // The decoy: were the mask split at ';', its part "*.txt" would select this name too. Unsplit,
  // its two stars take "x" and "y" in the other name.
  tree.File("a/x.txt", "x");
  const RunResult r = RunFind({"-p", tree.Path("a/*.txt;*.md")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, tree.Path("a/x.txt;y.md") + "\n");
  EXPECT_NE(r.err.find("warning: --path"), std::string::npos) << r.err;
}

// Standard error follows --encoding as the results do: a script reads both in one encoding.
TEST(MessageEncoding, StandardErrorFollowsTheEncoding) {
  TempTree tree;
  const auto utf16 = [](std::string_view ascii) {
    std::string bytes;
    // Little-endian and for ASCII only: 'v' becomes the bytes 76 00. The braces append both
    // characters, so the zero is kept as data.
    for (const char c : ascii) bytes += {c, '\0'};
    return bytes;
  };
  const struct {
    std::vector<std::string> args;
    std::string start;
  } rows[] = {
      // A line of the search, a warning before it, and a refusal of the options.
      {{"--encoding", "utf16", tree.Path("missing")}, "vindrel-find: " + tree.Path("missing")},
      {{"--encoding", "UTF-16", "--min-size", "2K", "--max-size", "1K", tree.Root()},
       "vindrel-find: warning: --min-size 2K"},
      {{"--encoding", "utf16", "--min-size", "lots", tree.Root()},
       "vindrel-find: --min-size: malformed size"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.start);
    const RunResult r = RunFind(row.args);
    EXPECT_EQ(r.err.rfind(utf16(row.start), 0), 0u) << r.err;
    // The check above sees only the beginning. An even length and a two-byte newline at the end
    // also catch a single byte that slipped in unconverted later.
    EXPECT_EQ(r.err.size() % 2, 0u);
    EXPECT_EQ(r.err.substr(r.err.size() - 2), utf16("\n"));
  }
  // UTF-8, the default, stays as it was.
  const RunResult plain = RunFind({"--encoding", "utf8", tree.Path("missing")});
  EXPECT_EQ(plain.err.rfind("vindrel-find: " + tree.Path("missing") + ": ", 0), 0u) << plain.err;
}

}  // namespace
}  // namespace vindrel::test
