// The four output formats, --explain, --version and names that are not UTF-8, end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/cli/FoundPaths.h"
#include "tests/cli/JsonLite.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

// Runs the program in each output format and checks what it prints down to separators, escapes,
// member order and time offsets. Tests on plain, null and table output compare sorted lines, while
// the JSON tests parse each line and follow the events in order, from begin through folders and
// matches to finish. Times are set on the files beforehand, so the expected texts can be written
// out in full. Later tests cover the look-up helper, names that are not UTF-8, --explain,
// --version and --help.
constexpr std::int64_t k2024_03_01_000000 = 1709251200;
constexpr std::int64_t k2024_03_01_120000 = 1709294400;
constexpr std::int64_t k2024_03_01_123456 = 1709296496;
// Times are seconds since 1970 in UTC. This one lies 116,130 seconds after k2024_03_01_000000: one
// day of 86,400 and 29,730 more, which is 08:15:30.
constexpr std::int64_t k2024_03_02_081530 = 1709367330;

// Used with regex_match, so standard error has to hold this one line and nothing else.
const std::regex kSummary(
    R"(\d+ folder\(s\) searched and \d+ file\(s\) found - \d+\.\d{3} second\(s\)\n)");

// googletest makes a new fixture object for each test, so a test may add files or change times
// without touching the next one. The hidden file matches *.txt, yet no expected list names it: a
// default search has to leave it out.
class OutputFormats : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.File("a.txt", "hello world\n");  // 12 bytes
    tree.File("b.log", "x");
    tree.File(".hidden.txt");
    tree.File("sub/c.txt", "c");
  }
  TempTree tree;
};

TEST_F(OutputFormats, PlainPrintsOneFullPathPerLineAndTheSummaryOnStandardError) {
  const RunResult r = RunFind({"-n", "*.txt", tree.Root()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(SortedLines(r.out), Absolute(tree, {"a.txt", "sub/c.txt"}));
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_TRUE(std::regex_match(r.err, kSummary)) << r.err;
  // The two folders are the root and sub; the root counts as searched too.
  EXPECT_NE(r.err.find("2 folder(s) searched and 2 file(s) found"), std::string::npos) << r.err;
}

TEST_F(OutputFormats, NullTerminatesEachPathWithNulSoNewlinesInNamesSurvive) {
  tree.File("two\nlines.txt", "");
  const RunResult r = RunFind({"--format", "null", "-n", "*.txt", tree.Root()});
  EXPECT_EQ(r.status, 0);
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), '\0');
  // Split at NUL, the name with a line break stays one entry; split at newlines it would become
  // two.
  EXPECT_EQ(SortedLines(r.out, '\0'), Absolute(tree, {"a.txt", "sub/c.txt", "two\nlines.txt"}));
  EXPECT_TRUE(std::regex_match(r.err, kSummary)) << r.err;
}

TEST_F(OutputFormats, ZeroIsTheNullFormat) {
  tree.File("two\nlines.txt", "");
  const RunResult r = RunFind({"-0", "-n", "*.txt", tree.Root()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(SortedLines(r.out, '\0'), Absolute(tree, {"a.txt", "sub/c.txt", "two\nlines.txt"}));
  // Giving -0 and --format together is accepted, and the format's name is read without regard to
  // case. The raw output is compared, so the order has to agree as well.
  EXPECT_EQ(RunFind({"-0", "--format", "NULL", "-n", "*.txt", tree.Root()}).out, r.out);
}

TEST(TableFormat, EscapesTabsLineBreaksAndBackslashesInNamesPlainKeepsTheBytes) {
  TempTree t;
  t.File("tab\there.txt", "");
  t.File("two\nlines.txt", "");
  t.File("carriage\rreturn.txt", "");
  t.File("back\\slash.txt", "");
  t.File("dir\twith\ttabs/inner.txt", "");
  const RunResult table =
      RunFind({"--format", "Table", "-n", "*.txt", "--max-size", "1", t.Root()});
  EXPECT_EQ(table.status, 0);
  std::vector<std::string> names;
  for (const std::string& row : SortedLines(table.out)) {
    // Every row keeps its four columns, whatever the name holds.
    ASSERT_EQ(std::count(row.begin(), row.end(), '\t'), 3) << row;
    // Rebuilds each row as "name in folder", with the root cut from the front of the second
    // column. A file in the root leaves nothing after "in ", and inner.txt leaves its folder with
    // the tabs escaped.
    names.push_back(
        row.substr(0, row.find('\t')) + " in " +
        row.substr(row.find('\t') + 1 + t.Root().size(),
                   row.find('\t', row.find('\t') + 1) - row.find('\t') - 1 - t.Root().size()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "back\\\\slash.txt in ",
                       "carriage\\rreturn.txt in ",
                       "inner.txt in dir\\twith\\ttabs/",
                       "tab\\there.txt in ",
                       "two\\nlines.txt in ",
                   }));

  // Plain output keeps the bytes as they are.
  const RunResult plain = RunFind({"-n", "tab*;back*", t.Root()});
  // The masks pick names without a line break, since SortedLines would cut such a name in two.
  EXPECT_EQ(SortedLines(plain.out), Absolute(t, {"back\\slash.txt", "tab\there.txt"}));
}

TEST_F(OutputFormats, TableShowsTheResultListColumns) {
  TempTree t;
  // 1,500 bytes divided by 1,024 is 1.46, shown as 1.5 KB. The 1,023 bytes of the next file stay
  // just below one KB, so they are shown in bytes with a comma.
  t.File("t.txt", std::string(1500, 'x'));
  t.File("m.txt", std::string(1023, 'x'));
  t.File("sub/inner.bin", "");
  t.SetTimes("t.txt", k2024_03_01_123456, k2024_03_01_123456);
  t.SetTimes("m.txt", k2024_03_01_000000, k2024_03_01_000000);  // midnight: the date alone
  // Set after sub/inner.bin was made, because adding a file to a folder changes the folder's own
  // modification time.
  t.SetTimes("sub", k2024_03_01_120000, k2024_03_01_120000);
  const RunResult r =
      RunFind({"--format", "table", "--all-attributes", "--no-subfolders", t.Root()});
  EXPECT_EQ(r.status, 0);
  // The C locale, as the window shows it: day, month name and year, 24-hour times, commas
  // between thousands.
  const std::vector<std::string> expected = {
      "m.txt\t" + t.Root() + "\t1,023 Bytes\t1 Mar 2024",
      "sub\t" + t.Root() + "\tFolder\t1 Mar 2024 12:00:00",
      "t.txt\t" + t.Root() + "\t1.5 KB\t1 Mar 2024 12:34:56",
  };
  EXPECT_EQ(SortedLines(r.out), expected);
  EXPECT_TRUE(std::regex_match(r.err, kSummary)) << r.err;
}

TEST_F(OutputFormats, JsonWritesOneValidObjectPerEventInEventOrder) {
  // The first time is the modification time and the second the access time. They differ here so
  // that a mix-up of the two members would show.
  tree.SetTimes("a.txt", k2024_03_01_120000, k2024_03_02_081530);
  const RunResult r = RunFind({"--format", "json", "-n", "*.txt", tree.Root()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");  // no summary line with json
  const std::vector<JsonValue> events = JsonLines(r.out);
  // One begin, two folders, two matches and one finish. The count is asserted because front, back
  // and the loop below rely on it.
  ASSERT_EQ(events.size(), 6u) << r.out;

  EXPECT_EQ(events.front().Keys(), std::vector<std::string>{"event"});
  EXPECT_EQ(events.front()["event"].Utf8(), "begin");

  const JsonValue& finish = events.back();
  EXPECT_EQ(finish.Keys(), (std::vector<std::string>{"event", "aborted", "folders", "matches",
                                                     "unreadable", "unreadableEntries",
                                                     "seconds"}));
  EXPECT_EQ(finish["event"].Utf8(), "finish");
  EXPECT_EQ(finish["unreadable"].number, 0);
  // A string or a number here would leave boolean at its default of false and pass the next check,
  // so the kind is checked first.
  EXPECT_EQ(finish["aborted"].kind, JsonValue::Kind::Boolean);
  EXPECT_FALSE(finish["aborted"].boolean);
  EXPECT_EQ(finish["folders"].number, 2);
  EXPECT_EQ(finish["matches"].number, 2);
  // Checked on the text as written, because the parsed number no longer shows trailing zeros:
  // 0.100 and 0.1 are the same double.
  EXPECT_TRUE(std::regex_match(finish["seconds"].numberText, std::regex(R"(\d+\.\d{3})")));

  // Each match comes after the event of its own folder, with that folder's level.
  std::string currentFolder;
  int currentLevel = 0, folders = 0, matches = 0;
  // Leaves out the first and last events, begin and finish. A folder event sets currentFolder and
  // currentLevel, and the matches after it are checked against them until the next folder event,
  // so a match under the wrong folder fails.
  for (std::size_t i = 1; i + 1 < events.size(); ++i) {
    const JsonValue& e = events[i];
    const std::string kind = e["event"].Utf8();
    if (kind == "folder") {
      ++folders;
      EXPECT_EQ(e.Keys(), (std::vector<std::string>{"event", "folder", "level"}));
      currentFolder = e["folder"].Utf8();
      currentLevel = static_cast<int>(e["level"].number);
      EXPECT_EQ(currentLevel, currentFolder == tree.Root() ? 1 : 2) << currentFolder;
      continue;
    }
    ASSERT_EQ(kind, "match");
    ++matches;
    EXPECT_EQ(e.Keys(),
              (std::vector<std::string>{"event", "location", "name", "path", "attributes", "size",
                                        "created", "modified", "accessed", "level"}));
    EXPECT_EQ(e["location"].Utf8(), currentFolder);
    // The folder is written with its final slash, so joining it to the name needs no separator.
    EXPECT_EQ(e["path"].Utf8(), currentFolder + e["name"].Utf8());
    EXPECT_EQ(e["level"].number, currentLevel);
    EXPECT_EQ(e["attributes"].number, 128);  // a plain file
    // SetTimes sets no creation time, so only its form can be checked: milliseconds and an offset
    // in hours and minutes.
    EXPECT_TRUE(std::regex_match(e["created"].Utf8(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)")));
    if (e["name"].Utf8() == "a.txt") {
      EXPECT_EQ(currentFolder, tree.Root());
      EXPECT_EQ(e["size"].number, 12);
      EXPECT_EQ(e["modified"].Utf8(), "2024-03-01T12:00:00.000+00:00");
      EXPECT_EQ(e["accessed"].Utf8(), "2024-03-02T08:15:30.000+00:00");
    } else {
      EXPECT_EQ(e["name"].Utf8(), "c.txt");
      EXPECT_EQ(currentFolder, tree.Path("sub/"));
      EXPECT_EQ(e["size"].number, 1);
    }
  }
  // Counted from the events themselves, these have to agree with the totals that finish reported
  // above.
  EXPECT_EQ(folders, 2);
  EXPECT_EQ(matches, 2);
}

TEST_F(OutputFormats, JsonMatchLineHasExactlyTheDocumentedShape) {
  TempTree t;
  t.File("a.txt", "hello world\n");
  t.SetTimes("a.txt", k2024_03_01_120000, k2024_03_02_081530);
  const RunResult r = RunFind({"--format", "json", t.Root()});
  const std::vector<JsonValue> events = JsonLines(r.out);
  // Begin, folder, match and finish, which puts the match at index 2.
  ASSERT_EQ(events.size(), 4u) << r.out;
  // The creation time is not known beforehand, so it is taken from the output; the rest of the
  // line is spelled out.
  const std::string created = events[2]["created"].Utf8();
  // Compared as text because parsing would hide differences that matter to scripts, such as added
  // spaces or a number written another way. The newline at the end is part of the line.
  const std::string expected = "{\"event\":\"match\",\"location\":\"" + t.Root() +
                               "\",\"name\":\"a.txt\",\"path\":\"" + t.Path("a.txt") +
                               "\",\"attributes\":128,\"size\":12,\"created\":\"" + created +
                               "\",\"modified\":\"2024-03-01T12:00:00.000+00:00\",\"accessed\":"
                               "\"2024-03-02T08:15:30.000+00:00\",\"level\":1}\n";
  EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"event\":\"folder\",\"folder\":\"" + t.Root() + "\",\"level\":1}\n"),
            std::string::npos);
}

// Two instants an hour apart that a clock change shows as one local time: json keeps them
// apart by their offsets; the table shows the local time, as the window does.
TEST(JsonTimes, CarryTheOffsetOfTheirOwnInstant) {
  // Berlin's clocks go back at 01:00 UTC on this day. 00:30 UTC plus two hours and 01:30 UTC plus
  // one hour both give 02:30.
  constexpr std::int64_t k2024_10_27_003000Utc = 1729989000;  // 02:30 summer time in Berlin
  constexpr std::int64_t k2024_10_27_013000Utc = 1729992600;  // 02:30 winter time
  constexpr std::int64_t k2024_07_01_120000Utc = 1719835200;
  TempTree t;
  t.File("summer.txt");
  t.File("winter.txt");
  t.SetTimes("summer.txt", k2024_10_27_003000Utc, k2024_10_27_003000Utc);
  t.SetTimes("winter.txt", k2024_10_27_013000Utc, k2024_10_27_013000Utc);
  // Runs the search with the given zone in the program's environment only and returns "name
  // modified accessed" for each match, sorted. It holds the tree by reference, so a later call
  // sees the times set in between. The creation time is left out because the test cannot set it.
  const auto modified = [&t](const std::string& zone) {
    RunOptions options;
    options.extraEnv = {"TZ=" + zone};
    const RunResult r = RunFind({"--format", "json", t.Root()}, options);
    std::vector<std::string> times;
    for (const JsonValue& e : JsonLines(r.out))
      if (e["event"].Utf8() == "match")
        times.push_back(e["name"].Utf8() + " " + e["modified"].Utf8() + " " +
                        e["accessed"].Utf8());
    std::sort(times.begin(), times.end());
    return times;
  };
  EXPECT_EQ(modified("Europe/Berlin"),
            (std::vector<std::string>{
                "summer.txt 2024-10-27T02:30:00.000+02:00 2024-10-27T02:30:00.000+02:00",
                "winter.txt 2024-10-27T02:30:00.000+01:00 2024-10-27T02:30:00.000+01:00"}));
  // West of Greenwich, and an offset of half an hour.
  t.SetTimes("winter.txt", k2024_07_01_120000Utc, k2024_07_01_120000Utc);
  // 00:30 UTC less two and a half hours is 22:00 on the day before, so the date has to move along
  // with the hour. 12:00 UTC in July becomes 09:30.
  EXPECT_EQ(modified("America/St_Johns"),
            (std::vector<std::string>{
                "summer.txt 2024-10-26T22:00:00.000-02:30 2024-10-26T22:00:00.000-02:30",
                "winter.txt 2024-07-01T09:30:00.000-02:30 2024-07-01T09:30:00.000-02:30"}));

  // Amsterdam's mean time of 1930, 19 minutes and 32 seconds ahead: the offset keeps them.
  constexpr std::int64_t k1930_01_01_000000Utc = -1262304000;
  // The time is negative, being before 1970. Midnight UTC becomes 00:19:32, and the offset needs a
  // seconds part, which other offsets here do not have.
  t.SetTimes("winter.txt", k1930_01_01_000000Utc, k1930_01_01_000000Utc);
  EXPECT_EQ(modified("Europe/Amsterdam"),
            (std::vector<std::string>{
                "summer.txt 2024-10-27T02:30:00.000+02:00 2024-10-27T02:30:00.000+02:00",
                "winter.txt 1930-01-01T00:19:32.000+00:19:32 1930-01-01T00:19:32.000+00:19:32"}));

  RunOptions berlin;
  berlin.extraEnv = {"TZ=Europe/Berlin"};
  // The checks above moved winter.txt to other years and months. It goes back to its first
  // instant, so that both rows show 02:30 and only JSON tells them apart.
  t.SetTimes("winter.txt", k2024_10_27_013000Utc, k2024_10_27_013000Utc);
  const RunResult table = RunFind({"--format", "table", t.Root()}, berlin);
  EXPECT_EQ(SortedLines(table.out),
            (std::vector<std::string>{"summer.txt\t" + t.Root() + "\t0 Bytes\t27 Oct 2024 02:30:00",
                                      "winter.txt\t" + t.Root() + "\t0 Bytes\t27 Oct 2024 02:30:00"}));
}

// The look-up helper changes no event, nothing in one and no order: every format, with it
// and without it, over folders large enough to hand it work, links and a FIFO among them,
// with a phrase too (whose verdicts the helper reaches first).
TEST(ReadAhead, EveryFormatSaysTheSameWithAndWithout) {
  TempTree tree;
  // In each folder file i holds i bytes, and every third one, starting with e0, is a .log. So
  // --min-size 10 keeps e10 to e39, and a phrase of ten x's can be found in just those files.
  for (int f = 0; f < 6; ++f)
    for (int i = 0; i < 40; ++i)
      tree.File("d" + std::to_string(f) + "/e" + std::to_string(i) + (i % 3 ? ".txt" : ".log"),
                std::string(static_cast<std::size_t>(i), 'x'));
  // Link targets are relative to the link's own folder, so ../d1 leads from d0 to its neighbour.
  // The dangling link and the FIFO add entries that are neither files nor folders to read.
  tree.Symlink("d0/link-to-d1", "../d1");
  tree.Symlink("d0/link-to-file", "e1.txt");
  tree.Symlink("d0/dangling", "nowhere");
  tree.Fifo("d2/pipe");
  // Replaces the elapsed time in both places it occurs: "0.012 second(s)" in the summary becomes
  // "S second(s)", and "0.012}" at the end of the finish event becomes "S}". File times in JSON
  // are followed by an offset, so they do not match and are still compared.
  const auto without = [](std::string text) {
    // The seconds differ from run to run.
    return std::regex_replace(text, std::regex(R"(\d+\.\d{3}( second|\}))"), "S$1");
  };
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--format", "json", "--all-attributes"},
        {"--format", "table", "-n", "*.txt"},
        {"--format", "plain", "--min-size", "10"},
        {"--format", "null"},
        {"--format", "plain", "-c", "xxxxxxxxxx", "-n", "*.txt;e1*"},
        {"--format", "json", "-a", "readonly=unset", "-n", "*.log;link*"}}) {
    std::vector<std::string> full = args;
    full.push_back(tree.Root());
    // A first reading of a folder sets its access time; the runs compared come after it.
    RunFind(full);
    // The empty first member of RunOptions is the working folder; the second holds the environment
    // entries.
    const RunResult off = RunFind(full, RunOptions{{}, {"VINDREL_READAHEAD=0"}});
    const RunResult on = RunFind(full, RunOptions{{}, {"VINDREL_READAHEAD=1"}});
    EXPECT_EQ(on.status, off.status) << args[1];
    // Two empty outputs would be equal too, so each set of arguments has to print something.
    EXPECT_FALSE(off.out.empty()) << args[1];
    // Not sorted before comparing, because the order has to be the same as well.
    EXPECT_EQ(without(on.out), without(off.out)) << args[1];
    EXPECT_EQ(without(on.err), without(off.err)) << args[1];
  }
}

TEST(NonUtf8Names, SurviveByteForByteInPlainAndNullAndAsEscapesInJson) {
  TempTree t;
  // FF and FE occur nowhere in UTF-8, and E9 would have to be followed by two continuation bytes,
  // but a dot comes next. All three have to come through as single bytes.
  const std::string name = "bad\xff\xfe-caf\xe9.txt";  // not UTF-8
  t.File(name, "x");
  t.File("ok-\xc3\xa9.txt", "x");  // é in UTF-8
  const RunResult plain = RunFind({t.Root()});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(SortedLines(plain.out), Absolute(t, {name, "ok-\xc3\xa9.txt"}));

  const RunResult null = RunFind({"--format", "null", t.Root()});
  EXPECT_EQ(SortedLines(null.out, '\0'), Absolute(t, {name, "ok-\xc3\xa9.txt"}));

  const RunResult json = RunFind({"--format", "json", t.Root()});
  EXPECT_NE(json.out.find("\"name\":\"bad\\udcff\\udcfe-caf\\udce9.txt\""), std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"name\":\"ok-\xc3\xa9.txt\""), std::string::npos) << json.out;
  int names = 0;
  for (const JsonValue& e : JsonLines(json.out)) {
    if (e["event"].Utf8() != "match") continue;
    ++names;
    // Finds the odd name by its surrogate, since the order of the two matches is not fixed here.
    if (e["name"].string.find(u'\xdcff') != std::u16string::npos) {
      EXPECT_EQ(e["name"].string, u"bad\xdcff\xdcfe-caf\xdce9.txt");
      EXPECT_EQ(e["name"].Utf8(), name);  // the escapes give the bytes back
    }
  }
  // Without this count the loop would pass even if no match had been printed.
  EXPECT_EQ(names, 2);
}

TEST(Explain, PrintsTheTargetFoldersInOrderAndWalksNothing) {
  TempTree t;  // the folders named below do not exist: nothing is read
  const RunResult r = RunFind({"--explain", "-n", "*.txt", "-n", "*.md", t.Path("a"),
                               "<" + t.Path("b"), "2-3>" + t.Path("c"), "-p", t.Path("d/*.log"),
                               "-p", t.Path("a/*.ini"), "--max-level", "7"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The line for a/ joins the -n masks with *.ini from the path line that names the same folder. A
  // path line brings its own mask, so d/ has *.log alone. "<" turns recursion off for b/, and the
  // levels 2-3 typed on c/ win over --max-level 7. Locations come first, then the folder that only
  // a path line names.
  const std::string expected =
      "{\"folder\":\"" + t.Path("a/") +
      "\",\"masks\":[\"*.txt\",\"*.md\",\"*.ini\"],\"recursive\":true,\"minLevel\":0,\"maxLevel\":"
      "7}\n"
      "{\"folder\":\"" +
      t.Path("b/") +
      "\",\"masks\":[\"*.txt\",\"*.md\"],\"recursive\":false,\"minLevel\":0,\"maxLevel\":7}\n"
      "{\"folder\":\"" +
      t.Path("c/") +
      "\",\"masks\":[\"*.txt\",\"*.md\"],\"recursive\":true,\"minLevel\":2,\"maxLevel\":3}\n"
      "{\"folder\":\"" +
      t.Path("d/") + "\",\"masks\":[\"*.log\"],\"recursive\":true,\"minLevel\":0,\"maxLevel\":7}\n";
  EXPECT_EQ(r.out, expected);
}

TEST(Explain, WithoutLocationsTargetsTheCurrentFolder) {
  TempTree t;
  // The working folder is set to the tree, which makes the current folder known.
  const RunResult r = RunFind({"--explain", "--no-subfolders"}, {t.Root(), {}});
  EXPECT_EQ(r.status, 0);
  // Without -n the mask is *.*, and without --max-level the level is written as 0.
  EXPECT_EQ(r.out,
            "{\"folder\":\"" + t.Root() +
                "\",\"masks\":[\"*.*\"],\"recursive\":false,\"minLevel\":0,\"maxLevel\":0}\n");
}

TEST(Explain, OnlyPathLinesMeansNoCurrentFolder) {
  TempTree t;
  const RunResult r = RunFind({"--explain", "-p", t.Path("x/")});
  // The path line ends in a slash and so names no mask, which gives *.* again. The whole output is
  // compared, so a second line for the current folder would fail.
  EXPECT_EQ(r.out,
            "{\"folder\":\"" + t.Path("x/") +
                "\",\"masks\":[\"*.*\"],\"recursive\":true,\"minLevel\":0,\"maxLevel\":0}\n");
}

TEST(Version, PrintsTheProductVersion) {
  const RunResult r = RunFind({"--version"});
  EXPECT_EQ(r.status, 0);
  // Written out by hand, so it has to change together with the product's version.
  EXPECT_EQ(r.out, "vindrel-find 1.0.2.0\n");
}

TEST(Help, ListsEveryOptionAndExitsZero) {
  const RunResult r = RunFind({"--help"});
  EXPECT_EQ(r.status, 0);
  // The list is kept by hand: a new option is checked only once it is added here. Entries with a
  // comma, such as "-e,--extension", check that the short and long forms are shown together, and
  // the last few are pieces of the explaining text.
  for (const char* option : {"--name",
                             "--path",
                             "--no-subfolders",
                             "--min-level",
                             "--max-level",
                             "--filter",
                             "--all-attributes",
                             "--attr",
                             "--created-before",
                             "--created-after",
                             "--modified-before",
                             "--modified-after",
                             "--accessed-before",
                             "--accessed-after",
                             "--min-size",
                             "--max-size",
                             "--contains",
                             "--case-sensitive",
                             "--whole-word",
                             "--excluded",
                             "--threaded",
                             "--format",
                             "--explain",
                             "--version",
                             "-e,--extension",
                             "-d,--max-depth",
                             "-X,--exclude-folder",
                             "-L,--follow",
                             "-P,--no-follow",
                             "--one-file-system",
                             "-H,--hidden",
                             "-0,--print0",
                             "--verbose",
                             "-P reports them without entering them",
                             "-name is -n",
                             "after '--'"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace vindrel::test
