// Exit statuses: 0 and 1 by the result, 2 with a one-line message for every kind of bad
// value, 130 after Ctrl-C with the finish event still written.
#include <gtest/gtest.h>

#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/cli/InterruptCheck.h"
#include "tests/cli/JsonLite.h"
#include "tests/support/TempTree.h"

namespace vindrel::test {
namespace {

// The lines of `text` in their order, without their newlines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // A final newline adds no empty last entry, because `start` then equals the size and the loop
  // ends. Empty lines inside the text are kept: "a\n\nb" gives "a", "" and "b", and an empty text
  // gives no lines at all.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t stop = text.find('\n', start);
    // On a last line without a newline, `stop` is npos and the count `stop - start` is huge;
    // substr cuts it down to what is left of the text.
    lines.push_back(text.substr(start, stop - start));
    // This has to come before the step below: npos + 1 wraps round to 0, and the loop would read
    // the text again from its start without end.
    if (stop == std::string::npos) break;
    start = stop + 1;
  }
  return lines;
}

TEST(ExitStatus, ZeroWhenSomethingMatchedOneWhenNothingDid) {
  TempTree tree;
  tree.File("a.txt", "x");
  EXPECT_EQ(RunFind({"-n", "*.txt", tree.Root()}).status, 0);
  const RunResult none = RunFind({"-n", "*.doc", tree.Root()});
  // Finding nothing is not a usage error: the status is 1, standard output stays empty for
  // whatever reads it, and the summary goes to standard error.
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  // rfind with position 0 can only match at the very start, so this is a "starts with" test. The
  // text after the dash is the elapsed time, which differs from run to run.
  EXPECT_EQ(none.err.rfind("1 folder(s) searched and 0 file(s) found - ", 0), 0u) << none.err;
}

TEST(ExitStatus, MissingAndUnreadableLocationsGetALineAndNothingMatchedStaysOne) {
  TempTree tree;
  tree.File("locked/a.txt", "x");
  // The mode is taken away only after the file inside exists, since nothing can be created in a
  // folder of mode 0.
  tree.Chmod("locked", 0);
  tree.File("plain.txt", "x");
  RunOptions options;
  // Permission bits do not hold root back, so the "Permission denied" line expected below depends
  // on a run that is subject to them.
  options.bindByPermissions = true;
  const std::string tooLong = tree.Path(std::string(300, 'n'));  // one name above NAME_MAX
  const RunResult r = RunFind(
      {"-n", "*.log", tree.Path("missing"), tree.Path("locked"), tree.Path("plain.txt"), tooLong},
      options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  const std::vector<std::string> lines = Lines(r.err);
  // An assertion that stops the test, because the checks below index lines[0] to lines[4] and
  // would read past the end of a shorter list. The five are one line for each of the four bad
  // locations and the summary.
  ASSERT_EQ(lines.size(), 5u) << r.err;
  // The complaints are expected in the order the locations were given, so a change to the order of
  // the arguments above must be made here too.
  EXPECT_EQ(lines[0], "vindrel-find: " + tree.Path("missing") + ": No such file or directory");
  EXPECT_EQ(lines[1], "vindrel-find: " + tree.Path("locked") + ": Permission denied");
  EXPECT_EQ(lines[2], "vindrel-find: " + tree.Path("plain.txt") + ": is a file, not a folder");
  EXPECT_EQ(lines[3], "vindrel-find: " + tooLong + ": File name too long");
  // regex_match has to cover the whole line, so extra text on either side fails. The time may be
  // any number of seconds but must have three decimals, and all four locations count as unread,
  // the plain file and the overlong name included.
  EXPECT_TRUE(std::regex_match(
      lines[4], std::regex(R"(1 folder\(s\) searched and 0 file\(s\) found - \d+\.\d{3} )"
                           R"(second\(s\) - 4 folder\(s\) could not be read)")))
      << lines[4];
}

TEST(ExitStatus, AMissingLocationBesideAMatchExitsOne) {
  TempTree tree;
  tree.File("a.txt", "x");
  // The missing location comes first, which shows that it does not keep the search from going on
  // to the next one.
  const RunResult r = RunFind({"/nope-vindrel-test", tree.Root()});
  // The match is still printed, but a location that could not be read outweighs it: a script that
  // looks only at the status learns that the result is incomplete.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, tree.Path("a.txt") + "\n");
  EXPECT_EQ(r.err.rfind("vindrel-find: /nope-vindrel-test: No such file or directory\n", 0), 0u)
      << r.err;
}

// One refused command line. The label becomes the last part of the test's name, so it must be
// unique in the table and hold only letters, digits and underscores, as GoogleTest demands.
struct BadValue {
  const char* label;
  std::vector<std::string> args;
  std::vector<std::string> mentions;  // the option and the value the message must name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadValue. Without it a failure would show the row as raw bytes.
void PrintTo(const BadValue& row, std::ostream* os) {
  *os << row.label;
}

class UsageErrors : public ::testing::TestWithParam<BadValue> {};

TEST_P(UsageErrors, ExitTwoWithOneLineNamingTheOptionAndValue) {
  TempTree tree;
  std::vector<std::string> args = GetParam().args;
  // A real folder goes last, so a row fails for its own arguments and not for want of a place to
  // search. In the MissingValue row this path is what follows --min-size, and it is then refused
  // as a size.
  args.push_back(tree.Root());
  const RunResult r = RunFind(args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // The next check needs this one: with an empty message, size() - 1 wraps round to npos, which is
  // also what find returns, and the comparison would hold.
  ASSERT_FALSE(r.err.empty());
  // The first newline must also be the last character, which proves both that the line is ended
  // and that no second one follows.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
  EXPECT_EQ(r.err.rfind("vindrel-find: ", 0), 0u) << r.err;
  // Each fragment may stand anywhere in the message and in any order, so the wording around them
  // can change freely. A fragment that ends in a newline also pins the end of the message, which
  // is how some rows show that no further advice is added.
  for (const auto& word : GetParam().mentions)
    EXPECT_NE(r.err.find(word), std::string::npos) << "'" << word << "' missing from: " << r.err;
}

// Many rows sit just past a limit: 2023 is no leap year, so it has no February 29, and 65536 is
// one more than 16 bits hold. The sizes overflow in different places. 99999999999999999999 is
// already above the largest 64-bit number, about 1.8e19, before a unit is applied; 9000000 fits
// easily and passes the signed limit of about 9.22e18 only when multiplied, to about 9.9e18 with T
// as 2^40. Values that begin with a dash are joined with '=', as in --max-size=-5, so that they
// are not taken for options.
INSTANTIATE_TEST_SUITE_P(
    Cli, UsageErrors,
    ::testing::Values(
        BadValue{"UnknownAttributeName", {"-a", "shiny=set"}, {"--attr", "shiny"}},
        BadValue{"UnknownAttributeState", {"--attr", "hidden=maybe"}, {"--attr", "maybe"}},
        BadValue{"AttributeWithoutState", {"-a", "hidden"}, {"--attr", "hidden"}},
        BadValue{"MonthOutOfRange",
                 {"--modified-before", "2024-13-01"},
                 {"--modified-before", "2024-13-01"}},
        BadValue{"NoSuchDay", {"--created-after", "2023-02-29"}, {"--created-after", "2023-02-29"}},
        BadValue{"HourOutOfRange", {"--accessed-before", "24:00"}, {"--accessed-before", "24:00"}},
        BadValue{
            "WordsForATime", {"--modified-after", "yesterday"}, {"--modified-after", "yesterday"}},
        BadValue{"BadDateTimeJoint",
                 {"--created-before", "2024-03-01X12:00"},
                 {"--created-before", "2024-03-01X12:00"}},
        BadValue{"UnknownSizeUnit", {"--min-size", "10X"}, {"--min-size", "10X"}},
        BadValue{"FractionalSize", {"--max-size", "1.5M"}, {"--max-size", "1.5M"}},
        BadValue{"NegativeSize", {"--max-size=-5"}, {"--max-size", "-5"}},
        BadValue{"SizeOverflow",
                 {"--min-size", "9999999999G"},
                 {"--min-size", "9999999999G", "too large"}},
        BadValue{"SizeOverflowInTerabytes", {"--max-size", "9000000T"}, {"9000000T", "too large"}},
        BadValue{"DigitsOverflow",
                 {"--max-size", "99999999999999999999"},
                 {"99999999999999999999", "too large"}},
        BadValue{"LevelAboveRange", {"--min-level", "65536"}, {"--min-level", "65536"}},
        BadValue{"NegativeLevel", {"--max-level=-1"}, {"--max-level", "-1"}},
        BadValue{"LevelNotANumber", {"--max-level", "two"}, {"--max-level", "two"}},
        BadValue{"UnknownFormat", {"--format", "xml"}, {"--format", "xml"}},
        BadValue{"UnknownOption", {"--colour"}, {"--colour"}},
        BadValue{"UnknownFormatInCapitals", {"--format", "XML"}, {"--format", "XML"}},
        // find's and fd's habits: refused with what to type instead, never read as masks
        // or folders.
        BadValue{"FindNameAndPrint0",
                 {".", "-name", "*.c", "-print0"},
                 {"unknown option '-name'", "-n '*.c'"}},
        BadValue{"FindIname", {"-iname", "*.c"}, {"'-iname'", "-n"}},
        BadValue{"FindTypeFile", {"-type", "f"}, {"'-type'", "-a directory=unset"}},
        BadValue{"FindTypeDirectory", {"-type", "d"}, {"'-type'", "-a directory=set"}},
        BadValue{"FdTypeFile", {"--type", "f"}, {"'--type'", "-a directory=unset"}},
        BadValue{"FdShortTypeDirectory", {"-t", "d"}, {"'-t'", "-a directory=set"}},
        BadValue{"FindPrint0", {"-print0"}, {"'-print0'", "-0"}},
        BadValue{"FindMaxdepth", {"-maxdepth", "2"}, {"'-maxdepth'", "-d N"}},
        BadValue{"FindExec", {"-exec", "rm", "{}", ";"}, {"'-exec'", "xargs -0"}},
        BadValue{"FindDelete", {"-delete"}, {"'-delete'", "changes nothing"}},
        BadValue{"FindPath", {"-path", "*/src/*"}, {"'-path'", "-f"}},
        BadValue{"FindSize", {"-size", "+1M"}, {"'-size'", "--min-size"}},
        BadValue{"FindMtime", {"-mtime", "-2"}, {"'-mtime'", "--changed-within 2d"}},
        BadValue{"FdExclude", {"--exclude", "node_modules"}, {"'--exclude'", "-X"}},
        BadValue{"FdUnrestricted", {"-u"}, {"'-u'", "--all-attributes"}},
        BadValue{"ValueGluedAsLetters", {"-nfoo"}, {"'-nfoo'", "-n foo"}},
        BadValue{"UnknownLetterInACluster", {"-sq"}, {"'-sq'"}},
        BadValue{"LocationBeginningWithADash", {"-2>data"}, {"'-2>data'", "'--'"}},
        BadValue{"NegativeLookingWord", {"-7"}, {"'-7'", "'--'"}},
        BadValue{"DepthZero", {"-d", "0"}, {"--max-depth", "'0'"}},
        BadValue{"DepthNotANumber", {"--max-depth", "deep"}, {"--max-depth", "deep"}},
        BadValue{
            "DepthAndMaxLevel", {"-d", "2", "--max-level", "3"}, {"--max-depth", "--max-level"}},
        BadValue{"Print0AndJson", {"-0", "--format", "json"}, {"-0", "json"}},
        BadValue{"EmptyExtension", {"-e", "."}, {"--extension", "'.'"}},
        BadValue{"ExtensionOfSemicolonsOnly", {"-e", ";;"}, {"--extension", "';;'"}},
        BadValue{"EmptyPieceOfAnExtension", {"-e", "txt;."}, {"--extension", "'.'"}},
        // "--opt=" gives the empty value, refused where empty means nothing; the location
        // after it stays a location.
        BadValue{"EmptyMinSizeAfterEquals", {"--min-size="}, {"--min-size", "size ''"}},
        BadValue{"EmptyFormatAfterEquals", {"--format="}, {"--format", "format ''"}},
        BadValue{"EmptyPathLineAfterEquals", {"--path="}, {"--path", "empty path line"}},
        BadValue{"MissingValue", {"--min-size"}, {"--min-size"}},
        // A location's level prefix is read as strictly as -d.
        BadValue{"LevelPrefixOfLetters", {"a>docs"}, {"location 'a>docs'", "'a'"}},
        BadValue{"LevelPrefixAboveRange", {"65536>docs"}, {"'65536>docs'", "'65536'"}},
        BadValue{"LevelPrefixOverflow", {"99999999999>docs"}, {"'99999999999'"}},
        BadValue{"LevelPrefixNegative", {"--", "-1-2>docs"}, {"'-1-2>docs'", "'1-2'"}},
        BadValue{"LevelPrefixDoubleDash", {"1--2>docs"}, {"'1--2>docs'", "'-2'"}},
        BadValue{"LevelPrefixOnlyADash", {"--", "->docs"}, {"'->docs'", "'2-3>DIR'"}},
        BadValue{"LevelPrefixOfAPathLine", {"-p", "x>docs/*.txt"}, {"--path 'x>docs/*.txt'"}},
        BadValue{"LessThanInsideALocation", {"docs<old"}, {"'docs<old'", "'<'"}},
        BadValue{"LevelsWithASpaceInsideANumber", {"1 2>docs"}, {"'1 2>docs'", "level '1 2'"}},
        // A '>' in a folder's name is read as a prefix; the message says how to name it.
        BadValue{"PlainPathHoldingGreaterThan",
                 {"odd/x>y"},
                 {"location 'odd/x>y'", "'odd/x' before '>' is no level", "'>odd/x>y'"}},
        BadValue{"PathLineHoldingGreaterThan",
                 {"-p", "odd/x>y/*.txt"},
                 {"--path 'odd/x>y/*.txt'", "'>odd/x>y/*.txt'"}},
        BadValue{"EmptyLocation", {""}, {"empty location"}},
        BadValue{"EmptyLocationAmongOthers", {".", ""}, {"empty location"}},
        BadValue{"EmptyPathLine", {"-p", ""}, {"--path", "empty path line"}},
        BadValue{"SpanWithoutUnit", {"--changed-within", "2"}, {"--changed-within", "'2'"}},
        BadValue{"SpanWithUnknownUnit", {"--changed-before", "3x"}, {"--changed-before", "'3x'"}},
        BadValue{"ChangedWithinAndModifiedAfter",
                 {"--changed-within", "2d", "--modified-after", "2024-01-01"},
                 {"--changed-within", "--modified-after"}},
        BadValue{"ChangedBeforeAndModifiedBefore",
                 {"--changed-before", "2d", "--modified-before", "2024-01-01"},
                 {"--changed-before", "--modified-before"}},
        // fd's, grep's and rg's habits: each gets what vindrel-find offers instead.
        BadValue{"FdSize", {"-S", "+1M"}, {"unknown option '-S': fd's sizes are --min-size N[U]"}},
        BadValue{"FdLongSize", {"--size", "+1M"}, {"'--size': fd's sizes are --min-size"}},
        BadValue{"FixedStrings", {"-F", "-n", "a.c"}, {"'-F'", "the phrase of -c is plain text"}},
        BadValue{"ThreadCount", {"-j", "4"}, {"'-j'", "--threaded walks on one worker thread"}},
        BadValue{"LongThreadCount", {"--threads", "4"}, {"'--threads'", "--threaded"}},
        BadValue{"Quiet", {"-q", "-n", "a"}, {"'-q'", "read the exit status"}},
        BadValue{"Recursive", {"-r", "-c", "word"}, {"'-r'", "subfolders are searched already"}},
        BadValue{
            "InvertMatch", {"-v", "-c", "word"}, {"'-v'", "NOT contain the phrase of -c are -x"}},
        BadValue{"FindEmpty",
                 {"-empty"},
                 {"unknown option '-empty': empty files and folders are --empty"}},
        BadValue{"FdExec", {"--exec", "rm"}, {"'--exec'", "-0 | xargs -0 COMMAND"}},
        BadValue{"MaxResults", {"--max-results", "1"}, {"'--max-results'", "| head -n N"}},
        // A value given twice is named, never taken as the last or the first.
        BadValue{
            "ValueTwice", {"--min-size", "1K", "--min-size", "2K"}, {"--min-size is given twice"}},
        BadValue{"ShortAndLongTwice",
                 {"-d", "2", "--max-depth=3"},
                 {"-d and --max-depth are one option, given twice"}},
        BadValue{"PhraseTwice", {"-c", "a", "-c", "b"}, {"-c is given twice; it takes one value"}},
        // Options that would change nothing.
        BadValue{"CaseSensitiveWithoutPhrase",
                 {"-s", "-n", "*.C"},
                 {"-s/--case-sensitive applies to the phrase of -c, and none was given (masks and "
                  "names always ignore letter case)"}},
        // Only -s gets the aside about names: -w and -x have nothing to do with them.
        BadValue{"WholeWordWithoutPhrase",
                 {"-w"},
                 {"-w/--whole-word applies to the phrase of -c, and none was given\n"}},
        BadValue{"ExcludedWithoutPhrase",
                 {"--excluded"},
                 {"-x/--excluded applies to the phrase of -c, and none was given\n"}},
        BadValue{"EqualsWithoutAName", {"--=x"}, {"'--=x' is no option", "'--' alone"}},
        BadValue{"LetterValueHintIsQuoted",
                 {"-nmy*file"},
                 {"to give -n the value 'my*file', write -n 'my*file'"}},
        // A value that is empty, or names nothing, is refused: searching anyway would search
        // for something else than was asked.
        BadValue{"EmptyMask", {"-n", ""}, {"--name: '' names no mask"}},
        BadValue{"OnlySeparatorsForMasks", {"-n", " ; "}, {"--name: ' ; ' names no mask"}},
        BadValue{"BlankExtension", {"-e", " "}, {"--extension: ' ' names no mask"}},
        BadValue{"EmptyExclusion", {"-X", ""}, {"--exclude-folder: an empty mask"}},
        BadValue{"EmptyFilter", {"-f", ""}, {"--filter: an empty filter line"}},
        BadValue{"OnlySeparatorsForALocation", {";;"}, {"location ';;' names no folder"}},
        BadValue{"SignedLevel", {"-d", "+3"}, {"--max-depth", "'+3'"}},
        BadValue{"BlankLevel", {"-d", " 3"}, {"--max-depth", "' 3'"}},
        BadValue{
            "MaskWithAFolder",
            {"-n", "docs/*.txt"},
            {"mask 'docs/*.txt' holds a path", "give a path line: -p 'docs/*.txt'"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ExitStatus, AnUnknownCodePageStopsOnlyAPhrase) {
  TempTree tree;
  tree.File("a.txt", "x");
  // The second list holds environment settings as NAME=value; the first is left empty.
  const RunOptions options{{}, {"VINDREL_CODEPAGE=no-such-page"}};
  // Without -c no file content has to be decoded, so the bad page name does no harm and the file
  // is listed as usual.
  const RunResult names = RunFind({tree.Root()}, options);
  EXPECT_EQ(names.status, 0) << names.err;
  EXPECT_EQ(names.out, tree.Path("a.txt") + "\n");
  const RunResult phrase = RunFind({"-c", "x", tree.Root()}, options);
  EXPECT_EQ(phrase.status, 2);
  EXPECT_EQ(phrase.out, "");
  // The whole text is compared, so this also shows that no summary follows: the run is refused
  // before any search is reported.
  EXPECT_EQ(phrase.err,
            "vindrel-find: the phrase cannot be searched for: unknown code page 'no-such-page' "
            "(VINDREL_CODEPAGE=no-such-page)\n");
}

// Pages the C library knows and ICU does not are read through a byte table.
TEST(ExitStatus, ACodePageOnlyTheCLibraryKnowsFindsItsText) {
  TempTree tree;
  tree.File("koi8t.txt", "\xc4\xcf\xcd\n");  // "дом" in KOI8-T
  tree.File("other.txt", "dom\n");
  for (const char* page : {"KOI8-T", "GEORGIAN-PS", "ARMSCII-8", "TCVN5712-1"}) {
    // No phrase is given here, so these runs check that a search by name goes on under each page.
    // The decoding of text is checked by the run after the loop.
    const RunResult names =
        RunFind({"-n", "*.txt", tree.Root()}, {{}, {std::string("VINDREL_CODEPAGE=") + page}});
    EXPECT_EQ(names.status, 0) << page << ": " << names.err;
  }
  // The phrase is in capitals and the file's word in small letters, so a match needs the page's
  // decoding and case folding beyond ASCII together. The locale is a UTF-8 one because the phrase
  // is passed as UTF-8, whatever page the files are in.
  const RunResult r =
      RunFind({"-c", "ДОМ", tree.Root()}, {{}, {"VINDREL_CODEPAGE=KOI8-T", "LC_ALL=C.UTF-8"}});
  EXPECT_EQ(r.status, 0) << r.err;
  // Comparing the whole output also proves that other.txt, with its Latin "dom", is not taken for
  // the Cyrillic word.
  EXPECT_EQ(r.out, tree.Path("koi8t.txt") + "\n");
}

TEST(ExitStatus, KnownSingleByteCodePageIsAccepted) {
  TempTree tree;
  tree.File("a.txt", "x");
  const RunResult r = RunFind({tree.Root()}, {{}, {"VINDREL_CODEPAGE=windows-1252"}});
  // With neither mask nor phrase a.txt counts as found, so status 0 means the setting did not get
  // in the way.
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Interrupt, AbortsTheSearchReportsTheFinishAndExits130) {
  ExpectCtrlCAbortsTheSearch(false);
}

TEST(InterruptPlain, SummaryStartsWithSearchCancelled) {
  TempTree tree;
  // Together the paths come to more than 76,000 bytes of output. With only a few files the run
  // could end before the signal arrives and exit with 0.
  for (int i = 0; i < 3000; ++i) tree.File("f/some-file-name-" + std::to_string(i) + ".txt");
  RunningFind find({tree.Root()}, 4096);
  std::string line;
  ASSERT_TRUE(find.ReadLine(line));  // the walk has begun
  // Sent only after a line has been read, so that it lands during the search and not while the
  // program is starting.
  find.Signal(SIGINT);
  // The output is drained before Wait: a child blocked on writing to a full pipe would never exit,
  // and the two would wait for each other.
  const std::string rest = find.ReadAll();
  // 128 plus the number of SIGINT, which is 2: the status shells give a command ended by Ctrl-C.
  EXPECT_EQ(find.Wait(), 130);
  const std::string err = find.ReadErrors();
  // The folder count is fixed at 2, the root and "f", while the file count depends on when the
  // signal landed and may be any number.
  EXPECT_TRUE(std::regex_match(
      err, std::regex(R"(Search cancelled - 2 folder\(s\) searched and \d+ file\(s\) found - )"
                      R"(\d+\.\d{3} second\(s\)\n)")))
      << err;
  // ReadLine took the first path without its newline, so the newline is put back to keep that path
  // apart from the rest. A search that ran to its end would have printed at least 3000 lines;
  // fewer shows that it really stopped early.
  EXPECT_LT(SortedLines(line + "\n" + rest).size(), 3000u);
}

}  // namespace
}  // namespace vindrel::test
