// What the options select, end to end: locations and their prefixes, path lines, levels,
// filters, attribute states, time bounds and size bounds. Each row: arguments and the paths
// expected (relative to the fixture), in any order.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/cli/FoundPaths.h"
#include "tests/support/SuiteTree.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

// The label names the row in failure messages and, for the parameterised suites, also becomes part
// of the test name. GoogleTest wants such names unique within a suite and made of letters, digits
// and underscores, so a label holds no spaces or dashes.
struct Row {
  const char* label;
  std::vector<std::string> args;  // "@/x" stands for the fixture's path x, "<@/x" and "2>@/x" too
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.label;
}

// Puts the fixture's real paths into the arguments, runs the search and compares what it found
// with the expected paths. The expected paths stay relative to the tree's root, even when the
// options start the run in another folder.
void ExpectSelects(const TempTree& tree, const Row& row, const RunOptions& options = {}) {
  ExpectFound(RunFind(ExpandPaths(tree, row.args), options), tree, row.expected);
}

// ---- locations, path lines, levels, filters -----------------------------------------------

class Locations : public SuiteTree<Locations, Row> {
 public:
  // The base class receives this class as a template argument and so can reach the static Build.
  // The rows below read the tree through the base's pointer and depend on exactly these files: a
  // new one may have to be added to several expected lists.
  static void Build(TempTree& tree) {
    for (const char* path : {"top.txt", "a/one.txt", "a/b/two.txt", "a/b/c/three.txt", "d/four.log",
                             "d/e/five.txt", "cache/six.txt", "a/cache/seven.txt", "README"})
      tree.File(path, "x");
  }
};

TEST_P(Locations, SelectsExpectedPaths) {
  ExpectSelects(*tree, GetParam());
}

// The .txt files that Build makes, leaving out d/four.log and README. Keep it in step with Build.
const std::vector<std::string> kAllTxt = {"top.txt",          "a/one.txt",    "a/b/two.txt",
                                          "a/b/c/three.txt",  "d/e/five.txt", "cache/six.txt",
                                          "a/cache/seven.txt"};

INSTANTIATE_TEST_SUITE_P(
    Cli, Locations,
    ::testing::Values(
        Row{"MaskDescendsByDefault", {"-n", "*.txt", "@/"}, kAllTxt},
        Row{"MasksJoinedAcrossOptions",
            {"-n", "*.log", "-n", "*.txt", "@/d"},
            {"d/four.log", "d/e/five.txt"}},
        Row{"SemicolonMasks", {"-n", "*.log;*.txt", "@/d"}, {"d/four.log", "d/e/five.txt"}},
        Row{"LessThanDoesNotDescend", {"-n", "*.txt", "<@/"}, {"top.txt"}},
        Row{"NoSubfolders", {"-n", "*.txt", "--no-subfolders", "@/"}, {"top.txt"}},
        Row{"LevelPrefixLimitsDepth",
            {"-n", "*.txt", "2>@/"},
            {"top.txt", "a/one.txt", "cache/six.txt"}},
        Row{"LevelRangePrefix",
            {"-n", "*.txt", "2-3>@/"},
            {"a/one.txt", "a/b/two.txt", "cache/six.txt", "a/cache/seven.txt", "d/e/five.txt"}},
        // Spaces around the levels and after '>' are read as the engine reads them.
        Row{"LevelPrefixWithSpaces",
            {"-n", "*.txt", " 2 > @/"},
            {"top.txt", "a/one.txt", "cache/six.txt"}},
        Row{"LevelRangeWithSpaces",
            {"-n", "*.txt", "2 - 3 >@/"},
            {"a/one.txt", "a/b/two.txt", "cache/six.txt", "a/cache/seven.txt", "d/e/five.txt"}},
        Row{"OpenLevelRangeWithSpaces", {"-n", "*.txt", " 4 - > @/"}, {"a/b/c/three.txt"}},
        Row{"PathLineLevelsWithSpaces", {"-p", "1 > @/a/*.txt"}, {"a/one.txt"}},
        Row{"MinLevelOption",
            {"-n", "*.txt", "--min-level", "3", "@/"},
            {"a/b/two.txt", "a/b/c/three.txt", "a/cache/seven.txt", "d/e/five.txt"}},
        Row{"MaxLevelOption",
            {"-n", "*.txt", "--max-level", "2", "@/"},
            {"top.txt", "a/one.txt", "cache/six.txt"}},
        Row{"TwoLocations",
            {"-n", "*.txt", "@/a/b", "@/d"},
            {"a/b/two.txt", "a/b/c/three.txt", "d/e/five.txt"}},
        Row{"PathLineAlone", {"-p", "@/d/*.log"}, {"d/four.log"}},
        Row{"PathLineWithPrefix", {"-p", "<@/a/*.txt"}, {"a/one.txt"}},
        Row{"PathLinesAddToLocations",
            {"-n", "*.txt", "<@/", "-p", "<@/d/*.log"},
            {"top.txt", "d/four.log"}},
        Row{"PathLineWithoutMaskMeansEverything", {"-p", "<@/d/"}, {"d/four.log"}},
        // One folder named twice is one target with the masks of both, searched as deep as
        // the last names it; an entry that two of its masks match is listed once.
        Row{"PathLinesOfOneFolderMerge",
            {"-p", "<@/d/*.log", "-p", "@/d/"},
            {"d/four.log", "d/e/five.txt"}},
        Row{"LocationAndPathLineOfOneFolderMerge",
            {"-n", "*.log", "@/d", "-p", "<@/d/four*"},
            {"d/four.log"}},
        Row{"OverlappingMasksListAnEntryOnce",
            {"-n", "*.txt;*o*", "@/a"},
            {"a/one.txt", "a/b/two.txt", "a/b/c/three.txt", "a/cache/seven.txt"}},
        Row{"FilterExcludesFolderAnywhere",
            {"-n", "*.txt", "-f", "*/cache/*", "@/"},
            {"top.txt", "a/one.txt", "a/b/two.txt", "a/b/c/three.txt", "d/e/five.txt"}},
        Row{"FilterIncludeThenExcludeRest",
            {"-n", "*.txt", "-f", ">*/b/*", "-f", "*", "@/"},
            {"a/b/two.txt", "a/b/c/three.txt"}},
        Row{"FilterExtensionlessNames", {"-f", "*.", "<@/"}, {"top.txt"}},
        Row{"MissingFolderFindsNothing", {"-n", "*.txt", "@/no-such-folder"}, {}},
        // The short forms of fd and find users.
        Row{"ExtensionsAreMasks",
            {"-e", "log", "--extension", ".txt", "@/d"},
            {"d/four.log", "d/e/five.txt"}},
        Row{"EveryPieceOfAnExtensionIsOne",
            {"-e", "log;txt", "@/d"},
            {"d/four.log", "d/e/five.txt"}},
        Row{"ExtensionPiecesInEveryForm",
            {"-e", ".log;;*.TXT;", "@/d"},
            {"d/four.log", "d/e/five.txt"}},
        // "--opt=" is the empty value: the next word stays an option.
        Row{"EmptyPhraseAfterEquals", {"--contains=", "-s", "-n", "*.log", "@/d"}, {"d/four.log"}},
        Row{"ExtensionsJoinTheMasks",
            {"-n", "README", "-e", "log", "@/"},
            {"d/four.log", "README"}},
        Row{"MaxDepthIsFdsDepth",
            {"-n", "*.txt", "-d", "2", "@/"},
            {"top.txt", "a/one.txt", "cache/six.txt"}},
        Row{"MaxDepthOneIsTheFoldersOwnEntries",
            {"-n", "*.txt", "--max-depth", "1", "@/"},
            {"top.txt"}},
        Row{"MaxDepthWithAttachedValue", {"-n", "*.txt", "-d1", "@/"}, {"top.txt"}},
        Row{"ShortFlagsRunTogether", {"-Ln*.log", "@/d"}, {"d/four.log"}},
        Row{"FollowIsAccepted", {"-L", "--follow", "-n", "*.log", "@/"}, {"d/four.log"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DefaultLocation, IsTheCurrentFolder) {
  TempTree tree;
  tree.File("d/four.log", "x");
  tree.File("d/e/five.log", "x");
  tree.File("elsewhere.log", "x");
  // The run starts in d without naming a location, so elsewhere.log, one folder higher, must stay
  // out although it matches the mask.
  ExpectSelects(tree, Row{"Cwd", {"-n", "*.log"}, {"d/four.log", "d/e/five.log"}},
                {tree.Path("d"), {}});
}

TEST(DashLocation, ComesAfterTheDoubleDash) {
  TempTree tree;
  tree.File("-dash/x.md", "x");
  RunOptions options;
  // The location has to reach the program as the bare word "-dash", since an absolute path would
  // not begin with a dash. It is therefore resolved against the tree's root as the working
  // directory.
  options.workingDirectory = tree.Root();
  ExpectSelects(tree, Row{"AfterDoubleDash", {"-n", "*.md", "--", "-dash"}, {"-dash/x.md"}},
                options);
  // The same word without "--" is taken for options: the run ends with status 2, prints nothing to
  // standard output and names the word in its error text.
  const RunResult refused = RunFind({"-n", "*.md", "-dash"}, options);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("'-dash'"), std::string::npos) << refused.err;
}

// ---- attributes ---------------------------------------------------------------------------

class Attributes : public SuiteTree<Attributes, Row> {
 public:
  // One entry for each attribute the rows ask about: a leading dot makes an entry hidden, the
  // symbolic link counts as a reparse point and the FIFO as a system entry.
  static void Build(TempTree& tree) {
    tree.File("a.txt", "x");
    tree.File(".hidden.txt", "x");
    tree.File("ro.txt", "x");
    tree.Chmod("ro.txt", 0444);  // read-only for its owner, root included
    tree.File("sub/b.txt", "x");
    // The file's own name is not hidden, but its folder is. It shows whether a search enters
    // hidden folders.
    tree.File(".hdir/c.txt", "x");
    tree.Symlink("link.txt", "a.txt");
    tree.Fifo("fifo");
  }
};

TEST_P(Attributes, SelectsExpectedPaths) {
  ExpectSelects(*tree, GetParam());
}

// Without options, hidden, system and folder entries are left out, and .hdir/c.txt is missing too
// because its hidden folder is not entered. States set to anyset are joined by "or": hidden or
// system gives .hidden.txt, .hdir and fifo, but not .hdir/c.txt, which is neither. The names and
// states of attributes are read without regard to case, as "Hidden=UNSET" shows.
INSTANTIATE_TEST_SUITE_P(
    Cli, Attributes,
    ::testing::Values(
        Row{"FreshCriteriaSkipHiddenSystemAndFolders",
            {"@/"},
            {"a.txt", "ro.txt", "sub/b.txt", "link.txt"}},
        Row{"AllAttributesAcceptsEverything",
            {"--all-attributes", "@/"},
            {"a.txt", ".hidden.txt", "ro.txt", "sub", "sub/b.txt", ".hdir", ".hdir/c.txt",
             "link.txt", "fifo"}},
        Row{"DirectorySet", {"-a", "directory=set", "@/"}, {"sub"}},
        Row{"HiddenSetEntersHiddenFolders", {"-a", "hidden=set", "@/"}, {".hidden.txt"}},
        Row{"HiddenIgnored",
            {"-a", "hidden=ignore", "@/"},
            {"a.txt", ".hidden.txt", "ro.txt", "sub/b.txt", ".hdir/c.txt", "link.txt"}},
        Row{"HiddenFlagIsHiddenIgnored",
            {"-H", "@/"},
            {"a.txt", ".hidden.txt", "ro.txt", "sub/b.txt", ".hdir/c.txt", "link.txt"}},
        Row{"HiddenFlagBeforeTheAttributes",
            {"--hidden", "-a", "hidden=set", "@/"},
            {".hidden.txt"}},
        Row{"ReadonlySet", {"--all-attributes", "-a", "readonly=set", "@/"}, {"ro.txt"}},
        Row{"ReparsePointSet", {"--all-attributes", "-a", "reparsepoint=set", "@/"}, {"link.txt"}},
        Row{"SystemSet", {"--all-attributes", "-a", "system=set", "@/"}, {"fifo"}},
        Row{"AnySetOfHiddenOrSystem",
            {"--all-attributes", "-a", "hidden=anyset", "-a", "system=anyset", "@/"},
            {".hidden.txt", ".hdir", "fifo"}},
        Row{"LaterStateWins",
            {"--all-attributes", "-a", "directory=set", "-a", "directory=unset", "-a",
             "Hidden=UNSET", "-a", "system=unset", "@/"},
            {"a.txt", "ro.txt", "sub/b.txt", "link.txt"}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- time bounds (TZ=UTC, so local time is UTC) -------------------------------------------

class Times : public SuiteTree<Times, Row> {
 public:
  static void Build(TempTree& tree) {
    struct File {
      const char* name;
      std::int64_t modified;
    };
    constexpr std::int64_t kDay = 86400;
    // The stamps sit on the edges of 2024-03-01: old.txt one second before the day begins,
    // next.txt at the first instant after it ends, and noon.txt exactly on a bound that the rows
    // use.
    for (const File& f : {File{"old.txt", 1709251199},      // 2024-02-29 23:59:59
                          File{"morning.txt", 1709272800},  // 2024-03-01 06:00:00
                          File{"noon.txt", 1709294400},     // 2024-03-01 12:00:00
                          File{"evening.txt", 1709317800},  // 2024-03-01 18:30:00
                          File{"next.txt", 1709337600}}) {  // 2024-03-02 00:00:00
      tree.File(f.name, "x");
      // The shift lets a row tell the two stamps apart. From 2024-03-02 to noon of that day, the
      // access times select morning.txt and noon.txt, whereas the modification times would select
      // next.txt.
      tree.SetTimes(f.name, f.modified, f.modified + kDay);  // accessed a day later
    }
  }
};

TEST_P(Times, SelectsExpectedPaths) {
  ExpectSelects(*tree, GetParam());
}

// Bounds include their own instant: noon.txt passes "before 12:00" and drops out of "after
// 12:00:00.001" by a millisecond. A time without a date is compared with the time of day alone, so
// next.txt at 00:00 is before noon while old.txt at 23:59:59 is not. Build sets no creation times,
// so the rows for them use a bound far in the past, which either admits the whole tree or nothing.
INSTANTIATE_TEST_SUITE_P(
    Cli, Times,
    ::testing::Values(
        Row{"DateBeforeTakesTheWholeDay",
            {"--modified-before", "2024-03-01", "@/"},
            {"old.txt", "morning.txt", "noon.txt", "evening.txt"}},
        Row{"DateAfterFromMidnight",
            {"--modified-after", "2024-03-01", "@/"},
            {"morning.txt", "noon.txt", "evening.txt", "next.txt"}},
        Row{"SameDayBothSides",
            {"--modified-after", "2024-03-01", "--modified-before", "2024-03-01", "@/"},
            {"morning.txt", "noon.txt", "evening.txt"}},
        Row{"TimeOfDayOnAnyDate",
            {"--modified-before", "12:00", "@/"},
            {"morning.txt", "noon.txt", "next.txt"}},
        Row{"TimeOfDayWithMilliseconds",
            {"--modified-after", "12:00:00.001", "@/"},
            {"old.txt", "evening.txt"}},
        Row{"FullDateAndTimeWithT",
            {"--modified-before", "2024-03-01T12:00", "@/"},
            {"old.txt", "morning.txt", "noon.txt"}},
        Row{"FullDateAndTimeWithSpace",
            {"--modified-before", "2024-03-01 11:59:59.999", "@/"},
            {"old.txt", "morning.txt"}},
        Row{"AccessedIsItsOwnStamp",
            {"--accessed-after", "2024-03-02", "--accessed-before", "2024-03-02T12:00", "@/"},
            {"morning.txt", "noon.txt"}},
        Row{"CreatedAfterAnyPlausibleDate",
            {"--created-after", "1900-01-01", "@/"},
            {"old.txt", "morning.txt", "noon.txt", "evening.txt", "next.txt"}},
        Row{"CreatedBeforeAnyPlausibleDate", {"--created-before", "1900-01-01", "@/"}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// fd's relative bounds, against stamps set back from now.
TEST(ChangedWithinAndBefore, CountBackFromNow) {
  TempTree tree;
  // Read before the runs, whose own "now" is a little later. The ages lie far enough from the
  // bounds for that not to matter: the nearest, one hour against 90min, leaves half an hour.
  const std::int64_t now = std::time(nullptr);
  constexpr std::int64_t kDay = 86400;
  // The first pair fixes the element type for the whole list, so an age is an int. Thirty days,
  // 2592000 seconds, fits easily.
  for (const auto& [name, age] :
       {std::pair{"hour.txt", 3600}, {"days.txt", 3 * kDay}, {"month.txt", 30 * kDay}}) {
    tree.File(name, "x");
    tree.SetTimes(name, now - age, now - age);
  }
  const Row rows[] = {
      {"WithinTwoDays", {"--changed-within", "2d", "@/"}, {"hour.txt"}},
      {"WithinAWeek", {"--changed-within", "1w", "@/"}, {"hour.txt", "days.txt"}},
      {"WithinMinutes", {"--changed-within", "90min", "@/"}, {"hour.txt"}},
      {"BeforeAWeek", {"--changed-before", "1w", "@/"}, {"month.txt"}},
      {"Between", {"--changed-within", "1w", "--changed-before", "1d", "@/"}, {"days.txt"}},
      {"AnAbsoluteTime",
       {"--changed-within", "2000-01-01", "@/"},
       {"hour.txt", "days.txt", "month.txt"}},
      {"BesideAnotherBound",
       {"--changed-before", "2d", "--modified-after", "2000-01-01", "@/"},
       {"days.txt", "month.txt"}},
  };
  for (const Row& row : rows) {
    // The rows share one test, so the label has to be attached here for a failure to say which row
    // it came from.
    SCOPED_TRACE(row.label);
    ExpectSelects(tree, row);
  }
}

// A bare time of day in fd's options is that time today: "changed within 00:00:10" is since
// ten seconds past midnight today, so a file of late yesterday is not changed within it. The
// runs are under TZ=UTC, so today is the UTC day.
TEST(ChangedWithinAndBefore, ABareTimeIsToday) {
  TempTree tree;
  constexpr std::int64_t kDay = 86400;
  // Integer division drops the part of the day already gone: 1709294400, noon of 2024-03-01,
  // becomes 1709251200, its midnight.
  const std::int64_t today = std::time(nullptr) / kDay * kDay;
  tree.File("today.txt", "x");
  // Thirty seconds past midnight is later than the 00:00:10 of the first two rows and exactly on
  // the upper bound of the last, which must still include it.
  tree.SetTimes("today.txt", today + 30, today + 30);
  tree.File("yesterday.txt", "x");
  // This is 23:59:30 of the day before. If the bare time were matched against the time of day on
  // any date, as --modified-after does, this file would wrongly pass "within 00:00:10".
  tree.SetTimes("yesterday.txt", today - 30, today - 30);
  const Row rows[] = {
      {"Within", {"--changed-within", "00:00:10", "@/"}, {"today.txt"}},
      {"Before", {"--changed-before", "00:00:10", "@/"}, {"yesterday.txt"}},
      {"BothSides",
       {"--changed-within", "00:00", "--changed-before", "00:00:30", "@/"},
       {"today.txt"}},
  };
  // The results are gathered first and judged later, because the check for a change of day has to
  // come after the last run and before the first expectation. Otherwise a run on the far side of
  // midnight could fail the test instead of skipping it.
  std::vector<RunResult> results;
  for (const Row& row : rows) results.push_back(RunFind(ExpandPaths(tree, row.args)));
  // Midnight passed while the runs went on: "today" was not one day for all of them.
  if (std::time(nullptr) / kDay * kDay != today) GTEST_SKIP() << "the day changed during the test";
  // The results were pushed in the order of the rows, so one index serves both.
  for (std::size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(rows[i].label);
    ExpectFound(results[i], tree, rows[i].expected);
  }
}

TEST(Empty, SelectsFilesOfSizeZeroAndFoldersThatHoldNothing) {
  TempTree tree;
  // Without a content argument the file is made with size zero.
  tree.File("zero.txt");
  tree.File("one.txt", "x");
  tree.Folder("bare");
  tree.File("full/inner.txt", "x");
  // This empty file makes full/deep a folder that holds something, so neither full nor full/deep
  // counts as empty.
  tree.File("full/deep/zero.log");
  // Folders are left out by default, so bare appears only once the directory state is ignore or
  // set. With set, the empty files drop out in turn.
  const Row rows[] = {
      {"FilesOnlyByDefault", {"--empty", "@/"}, {"zero.txt", "full/deep/zero.log"}},
      {"FoldersToo",
       {"--empty", "-a", "directory=ignore", "@/"},
       {"zero.txt", "bare", "full/deep/zero.log"}},
      {"FoldersOnly", {"--empty", "-a", "directory=set", "@/"}, {"bare"}},
      {"WithOtherCriteria", {"--empty", "-n", "*.log", "@/"}, {"full/deep/zero.log"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ExpectSelects(tree, row);
  }
}

// As find -empty: a FIFO, a socket or a device has no size to tell, and is never empty.
TEST(Empty, LeavesOutFifosSocketsAndDevices) {
  TempTree tree;
  tree.File("zero.txt");
  tree.Fifo("pipe");
  // Links are judged by their target: this one leads to a device and must be left out, while
  // zero-link leads to an empty regular file and is listed.
  tree.Symlink("null", "/dev/null");
  tree.Symlink("zero-link", "zero.txt");
  const std::string socketPath = tree.Path("socket");
  const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socketFd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, to leave room for a final NUL: copy() writes none, and the one needed comes
  // from the zeroed address.
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  socketPath.copy(address.sun_path, socketPath.size());
  // Binding is what creates the socket's entry in the folder. The entry stays there after the
  // descriptor is closed, so the runs below meet it.
  ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  ::close(socketFd);
  // The first row lifts the default exclusion of system entries, and the second asks for them by
  // name. In both, the pipe, the socket and the link to the device must stay out because of
  // --empty itself.
  const Row rows[] = {
      {"EveryAttribute", {"--empty", "--all-attributes", "-a", "directory=unset", "@/"},
       {"zero.txt", "zero-link"}},
      {"SystemEntriesAsked", {"--empty", "-a", "system=set", "@/"}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ExpectSelects(tree, row);
  }
}

// ---- size bounds ---------------------------------------------------------------------------

class Sizes : public SuiteTree<Sizes, Row> {
 public:
  // The sizes lie on and just beside the bounds: 1023 and 1024 around one kilobyte, and 1048576,
  // which is exactly one megabyte.
  static void Build(TempTree& tree) {
    tree.File("s0", "");
    tree.File("s1023", std::string(1023, 'x'));
    tree.File("s1024", std::string(1024, 'x'));
    tree.File("s2048", std::string(2048, 'x'));
    tree.File("s1m", std::string(1048576, 'x'));
  }
};

TEST_P(Sizes, SelectsExpectedPaths) {
  ExpectSelects(*tree, GetParam());
}

// Both bounds include their own value: s1024 passes a minimum of 1K as well as a maximum of 1KB,
// but misses a minimum of 1025 by one byte. A maximum of 0 sets no limit and does not mean empty
// files. With a minimum of 10K and a maximum of 5K, s1m meets the first and fails the second, so
// nothing is left and the run still counts as a normal search.
INSTANTIATE_TEST_SUITE_P(
    Cli, Sizes,
    ::testing::Values(
        Row{"MinKilobyte", {"--min-size", "1K", "@/"}, {"s1024", "s2048", "s1m"}},
        Row{"MaxKilobyteInclusive", {"--max-size", "1KB", "@/"}, {"s0", "s1023", "s1024"}},
        Row{"BytesAndMegabytes",
            {"--min-size", "1025", "--max-size", "1M", "@/"},
            {"s2048", "s1m"}},
        Row{"LowerCaseUnit", {"--min-size", "2kb", "@/"}, {"s2048", "s1m"}},
        Row{"ZeroIsNoBound", {"--max-size", "0", "@/"}, {"s0", "s1023", "s1024", "s2048", "s1m"}},
        Row{"MinAboveMaxSelectsNothing", {"--min-size", "10K", "--max-size", "5K", "@/"}, {}},
        Row{"TerabyteUnit", {"--max-size", "1T", "@/"}, {"s0", "s1023", "s1024", "s2048", "s1m"}},
        Row{"TerabytesAreLarge", {"--min-size", "1tb", "@/"}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vindrel::test
