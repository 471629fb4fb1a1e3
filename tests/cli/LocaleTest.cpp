// Locales and code pages end to end: multi-byte locales start and search, a phrase is read in
// the locale's character set, a bare number names a desktop code page, and a bad setting is
// named in the message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/cli/FindRunner.h"
#include "tests/cli/FoundPaths.h"
#include "tests/support/CompiledLocales.h"
#include "tests/support/SuiteTree.h"

namespace vindrel::test {
namespace {

// Starts the program under various locale and code page settings and checks which files a search
// then finds. Each row gives the environment, the arguments and the expected paths; the
// parameterized test adds the tree's root, runs the program and compares. The files hold the same
// few words in different encodings, so the set of files found shows how the phrase was read. A
// separate test covers settings that name no usable code page.
struct LocaleRow {
  const char* label;
  std::vector<std::string> env;  // replaces LC_ALL=C and the rest of the fixed environment
  std::vector<std::string> args;
  std::vector<std::string> expected;
};

void PrintTo(const LocaleRow& row, std::ostream* os) {
  *os << row.label;
}

// Puts the byte order mark FF FE first, then each unit with its low byte first: U+65E5 becomes E5
// 65.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

class Locales : public SuiteTree<Locales, LocaleRow> {
 public:
  static void Build(TempTree& t) {
    t.File("f1");
    t.File("latin1.txt", "un caf\xE9 noir");
    t.File("question.txt", "un caf? noir");
    t.File("utf16.txt", Utf16Le(u"un caf\u00E9 noir"));
    t.File("eucjp.txt", "\xC6\xFC\xCB\xDC");    // 日本 in EUC-JP
    t.File("gb18030.txt", "\xD6\xD0\xCE\xC4");  // 中文 in GB18030
    t.File("euckr.txt", "\xC7\xD1\xB1\xDB");    // 한글 in EUC-KR
    t.File("utf16-cjk.txt", Utf16Le(u"\u65E5\u672C"));
    locales = std::make_unique<CompiledLocales>();
    // The locale's name carries no character set, so the program cannot read one from the text
    // after a dot.
    locales->Add("de_DE", "de_DE", "ISO-8859-1");
  }
  // Static because Build is static and the tests read it later to learn the folder's path.
  static inline std::unique_ptr<CompiledLocales> locales;
};

TEST_P(Locales, SearchInTheLocalesCharacterSet) {
  const LocaleRow& row = GetParam();
  std::vector<std::string> args = row.args;
  args.push_back(tree->Root());
  RunOptions options;
  options.extraEnv = row.env;
  // A row cannot know where the compiled locales lie, so it writes "@" and the real path goes in
  // here, on a copy of the row's environment.
  for (auto& variable : options.extraEnv)
    if (variable == "LOCPATH=@") variable = "LOCPATH=" + locales->Path();
  ExpectFound(RunFind(args, options), *tree, row.expected);
}

// An entry without "=", such as "LC_ALL", takes the variable out; otherwise LC_ALL=C would
// override LC_CTYPE and LANG. In the EUC-JP row the phrase is found as the bytes C6 FC CB DC in
// eucjp.txt and as the characters U+65E5 U+672C in utf16-cjk.txt. In the last row E9 alone is not
// valid UTF-8, so it stands for that byte only and utf16.txt is not found.
INSTANTIATE_TEST_SUITE_P(
    Cli, Locales,
    ::testing::Values(
        LocaleRow{"EucJpStarts", {"LC_ALL=ja_JP.eucJP"}, {"-n", "f1"}, {"f1"}},
        LocaleRow{"Gb18030Starts", {"LC_ALL=zh_CN.GB18030"}, {"-n", "f1"}, {"f1"}},
        LocaleRow{"EucKrStarts", {"LANG=ko_KR.EUC-KR"}, {"-n", "f1"}, {"f1"}},
        LocaleRow{"EucJpPhraseIsItsBytesAndItsCharacters",
                  {"LC_ALL=ja_JP.eucJP"},
                  {"-c", "\xC6\xFC\xCB\xDC"},
                  {"eucjp.txt", "utf16-cjk.txt"}},
        LocaleRow{"Gb18030Phrase", {"LC_ALL=zh_CN.GB18030"}, {"-c", "\xD6\xD0"}, {"gb18030.txt"}},
        LocaleRow{
            "EucKrPhrase", {"LC_ALL", "LC_CTYPE=ko_KR.EUC-KR"}, {"-c", "\xB1\xDB"}, {"euckr.txt"}},
        LocaleRow{"MultiByteLocaleFoldsAscii",
                  {"LC_ALL=ja_JP.eucJP"},
                  {"-c", "CAF"},
                  {"latin1.txt", "question.txt", "utf16.txt"}},
        LocaleRow{"Latin1PhraseFindsLatin1AndUtf16",
                  {"LC_ALL=en_US.ISO-8859-1"},
                  {"-c", "caf\xE9"},
                  {"latin1.txt", "utf16.txt"}},
        LocaleRow{"LocaleWithoutCharsetTakesTheLibrarysOne",
                  {"LC_ALL", "LANG=de_DE", "LOCPATH=@"},
                  {"-c", "caf\xE9"},
                  {"latin1.txt", "utf16.txt"}},
        LocaleRow{"BareNumberIsADesktopCodePage",
                  {"LC_ALL=C.UTF-8", "VINDREL_CODEPAGE=1252"},
                  {"-c", "caf\xC3\xA9"},
                  {"latin1.txt", "utf16.txt"}},
        LocaleRow{"StrayByteTurnsBackIntoItsByte",
                  {"LC_ALL=C.UTF-8", "VINDREL_CODEPAGE=windows-1252"},
                  {"-c", "caf\xE9"},
                  {"latin1.txt"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Only a phrase needs the code page, so only a search for one is refused.
TEST(CodePageErrors, NameTheSettingTheyCameFrom) {
  TempTree tree;
  // In the last row both variables are set: VINDREL_CODEPAGE is the one used and named.
  const struct {
    std::vector<std::string> env;
    std::string message;
  } rows[] = {
      {{"LC_ALL=xx_XX.nosuchset"}, "unknown code page 'nosuchset' (LC_ALL=xx_XX.nosuchset)"},
      {{"VINDREL_CODEPAGE=nope"}, "unknown code page 'nope' (VINDREL_CODEPAGE=nope)"},
      {{"LC_ALL=ja_JP.eucJP", "VINDREL_CODEPAGE=UTF-16"},
       "code page 'UTF-16' does not write ASCII as single bytes (VINDREL_CODEPAGE=UTF-16)"},
  };
  for (const auto& row : rows) {
    RunOptions options;
    options.extraEnv = row.env;
    const RunResult r = RunFind({"-c", "x", tree.Root()}, options);
    EXPECT_EQ(r.status, 2) << row.message;
    EXPECT_EQ(r.out, "");
    // The whole error text is compared, so a refused search prints no summary after its message.
    EXPECT_EQ(r.err, "vindrel-find: the phrase cannot be searched for: " + row.message + "\n");
  }
}

}  // namespace
}  // namespace vindrel::test
