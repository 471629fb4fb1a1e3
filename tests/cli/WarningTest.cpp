// Criteria that can select nothing are searched as asked, with a warning that says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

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
    located = located || arg.find("@/") != std::string::npos;
    args.push_back(expand(arg));
  }
  if (!located) args.push_back(tree.Root());
  const RunResult r = RunFind(args);
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  const std::string warning = expand(GetParam().warning);
  if (warning.empty()) {
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
  } else {
    EXPECT_EQ(r.err.rfind("vindrel-find: warning: " + warning + "\n", 0), 0u) << r.err;
  }
  EXPECT_NE(r.err.find(" folder(s) searched and "), std::string::npos) << r.err;
}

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
        Warning{"EmptyPhraseMatchesEveryFile",
                {"-c", ""},
                "-c '': an empty phrase is in every file, so every file matches",
                0}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vindrel::test
