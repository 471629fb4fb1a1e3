// Code pages the way ICU and the C library give them on POSIX: desktop numbers, pages of
// several bytes per character, byte escapes, and the character set of the user's locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/CharServices.h"
#include "platform/posix/LocaleCharset.h"
#include "tests/support/CompiledLocales.h"

namespace vindrel::platform {
namespace {

TEST(CodePages, ABareNumberIsTheDesktopsCodePage) {
  const struct {
    const char* number;
    const char* name;
  } rows[] = {{"1252", "windows-1252"}, {"1251", "windows-1251"}, {"437", "windows-437"},
              {"850", "windows-850"},   {"28591", "ISO-8859-1"},  {"28605", "windows-28605"},
              {"932", "windows-932"},   {"65001", "UTF-8"}};
  for (const auto& row : rows) {
    const CodePage page(row.number);
    EXPECT_EQ(page.Name(), row.name) << row.number;
  }
  EXPECT_EQ(CodePage("1252").Encode(u"\u20AC"), "\x80");
  EXPECT_THROW(CodePage("99999"), std::runtime_error);
  // Shift-JIS swaps a few control codes, which no table looks at; it is accepted.
  EXPECT_FALSE(CodePage("932").SingleByte());
}

TEST(CodePages, MultiByteCodePagesKeepAsciiAsBytesAndEncodeTheRestWhole) {
  const struct {
    const char* name;
    std::u16string text;
    std::string bytes;
    std::u16string decoded;  // the bytes read back
  } rows[] = {
      {"eucJP", u"\u65E5\u672C a", "\xC6\xFC\xCB\xDC a", u"\u65E5\u672C a"},
      {"GB18030", u"\u4E2D\u6587", "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},
      {"GB18030", u"\u00E9", "\xA8\xA6", u"\u00E9"},
      {"EUC-KR", u"\uD55C", "\xC7\xD1", u"\uD55C"},
      {"EUC-KR", u"\u0E01x", "?x", u"?x"},  // Thai is not in the page
  };
  for (const auto& row : rows) {
    const CodePage page(row.name);
    EXPECT_FALSE(page.IsUtf8()) << row.name;
    EXPECT_FALSE(page.SingleByte()) << row.name;
    EXPECT_EQ(page.Encode(row.text), row.bytes) << row.name;
    EXPECT_EQ(page.Decode(row.bytes), row.decoded) << row.name;
    // One byte per character for ASCII only: the 8-bit tables fold and classify nothing else.
    EXPECT_EQ(page.ToUnicode('A'), char32_t('A'));
    EXPECT_FALSE(page.ToUnicode(0xC6).has_value());
    EXPECT_EQ(page.FromUnicode(U'a'), 'a');
    EXPECT_FALSE(page.FromUnicode(0xE9).has_value());
  }
  // Characters of up to three and four bytes: not a double-byte page. (Windows, or Wine, may
  // lack GB18030 and read it as GBK, which is one.)
  EXPECT_FALSE(CodePage("eucJP").DoubleByte());
  EXPECT_FALSE(CodePage("GB18030").DoubleByte());
}

#ifndef _WIN32
// Pages of one byte per character that only the C library knows get their byte table from it.
TEST(CodePages, PagesOnlyTheCLibraryKnowsAreReadByTable) {
  const CodePage koi8t("KOI8-T");
  EXPECT_TRUE(koi8t.SingleByte());
  EXPECT_EQ(koi8t.ToUnicode(0xC4), U'\u0434');  // д
  EXPECT_EQ(koi8t.FromUnicode(U'\u0434'), 0xC4);
  EXPECT_EQ(koi8t.ToUnicode('a'), U'a');
  EXPECT_EQ(koi8t.Decode("\xc4\xcf\xcd"), u"\u0434\u043E\u043C");
  EXPECT_EQ(koi8t.Encode(u"\u0434\u043E\u043C"), "\xc4\xcf\xcd");
  for (const char* name : {"GEORGIAN-PS", "ARMSCII-8", "TCVN5712-1"})
    EXPECT_NO_THROW(CodePage{name}) << name;
}
#endif

TEST(CodePages, PagesThatDoNotWriteAsciiAsBytesAreRefused) {
  for (const char* name : {"UTF-16", "UTF-16LE", "UTF-32", "UTF-7"})
    EXPECT_THROW(CodePage{name}, std::runtime_error) << name;
}

TEST(CodePages, ByteEscapesTurnBackIntoTheirBytes) {
  // U+DCE9 stands for the byte 0xE9 of an argument that was not valid UTF-8.
  EXPECT_EQ(CodePage("windows-1252").Encode(u"caf\xDCE9"), "caf\xE9");
  EXPECT_EQ(CodePage("eucJP").Encode(u"\u65E5\xDCFF\u672C"), "\xC6\xFC\xFF\xCB\xDC");
  EXPECT_EQ(CodePage("UTF-8").Encode(u"caf\xDCE9"), "caf\xE9");
  // The second half of a pair is a character, not an escape: U+1F4E9 is not in the page.
  EXPECT_EQ(CodePage("windows-1252").Encode(u"\U0001F4E9"), "?");
  // Other lone surrogates stand for no byte.
  EXPECT_EQ(CodePage("windows-1252").Encode(u"\xD800x\xDC10"), "?x?");
}

TEST(CodePages, DecodeKeepsInvalidBytesAsEscapes) {
  EXPECT_EQ(CodePage("ISO-8859-1").Decode("caf\xE9"), u"caf\u00E9");
  EXPECT_EQ(CodePage("windows-1252").Decode("\x80"), u"\u20AC");
  EXPECT_EQ(CodePage("UTF-8").Decode("caf\xE9"), u"caf\xDCE9");
  const CodePage euc("eucJP");
  EXPECT_EQ(euc.Decode("a\xFF"
                       "b"),
            u"a\xDCFF"
            u"b");
  for (const std::string bytes : {"a\xFF"
                                  "b",
                                  "\xC6\xFC\xFF\xCB\xDC", "x\x8E"})
    EXPECT_EQ(euc.Encode(euc.Decode(bytes)), bytes);
}

// Sets environment variables for one test and restores them after it.
class Environment {
 public:
  void Set(const char* name, std::optional<std::string> value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    Put(name, value);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Put(it->first, it->second);
  }

 private:
  static void Put(const std::string& name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(LocaleCharset, TakesTheFirstLocaleVariableSetAndNamesIt) {
  const struct {
    std::optional<std::string> all, ctype, lang, forced;
    std::string locale, localeSetting, page, pageSetting;
  } rows[] = {
      {"ja_JP.eucJP", "de_DE.UTF-8", std::nullopt, std::nullopt, "eucJP", "LC_ALL=ja_JP.eucJP",
       "eucJP", "LC_ALL=ja_JP.eucJP"},
      {"", "zh_CN.GB18030@x", "C", std::nullopt, "GB18030", "LC_CTYPE=zh_CN.GB18030@x", "GB18030",
       "LC_CTYPE=zh_CN.GB18030@x"},
      {std::nullopt, std::nullopt, "ko_KR.EUC-KR", "1252", "EUC-KR", "LANG=ko_KR.EUC-KR", "1252",
       "VINDREL_CODEPAGE=1252"},
      {std::nullopt, std::nullopt, "C", std::nullopt, "ANSI_X3.4-1968", "LANG=C", "ANSI_X3.4-1968",
       "LANG=C"},
      {std::nullopt, std::nullopt, std::nullopt, "", "UTF-8", "", "UTF-8", ""},
      // A locale the C library does not have runs as C; its name says no character set.
      {std::nullopt, std::nullopt, "xx_NOWHERE", std::nullopt, "UTF-8", "LANG=xx_NOWHERE", "UTF-8",
       "LANG=xx_NOWHERE"},
  };
  for (const auto& row : rows) {
    Environment env;
    env.Set("LC_ALL", row.all);
    env.Set("LC_CTYPE", row.ctype);
    env.Set("LANG", row.lang);
    env.Set("VINDREL_CODEPAGE", row.forced);
    const CharsetChoice locale = LocaleCharset();
    EXPECT_EQ(locale.name, row.locale) << row.localeSetting;
    EXPECT_EQ(locale.setting, row.localeSetting);
    const CharsetChoice page = CodePageChoice();
    EXPECT_EQ(page.name, row.page) << row.pageSetting;
    EXPECT_EQ(page.setting, row.pageSetting);
  }
  // The C locale's ASCII reads files without a mark as UTF-8.
  EXPECT_TRUE(CodePage("ANSI_X3.4-1968").IsUtf8());
}

TEST(LocaleCharset, ALocaleNameWithoutCharacterSetTakesTheOneTheLibraryGivesIt) {
  test::CompiledLocales locales;
  locales.Add("de_DE", "de_DE", "ISO-8859-1");
  Environment env;
  env.Set("LOCPATH", locales.Path());
  env.Set("LC_ALL", std::nullopt);
  env.Set("LC_CTYPE", std::nullopt);
  env.Set("LANG", "de_DE");
  EXPECT_EQ(CharsetOfInstalledLocale("de_DE"), "ISO-8859-1");
  EXPECT_EQ(LocaleCharset().name, "ISO-8859-1");
  EXPECT_EQ(LocaleCharset().setting, "LANG=de_DE");
  EXPECT_EQ(DecodeLocaleText("caf\xE9"), u"caf\u00E9");
  EXPECT_EQ(CharsetOfInstalledLocale("xx_NOWHERE"), "");
}

TEST(LocaleCharset, ArgumentsAreDecodedInTheLocalesCharacterSet) {
  Environment env;
  env.Set("LC_ALL", "en_US.ISO-8859-1");
  EXPECT_EQ(DecodeLocaleText("caf\xE9"), u"caf\u00E9");
  env.Set("LC_ALL", "ja_JP.eucJP");
  EXPECT_EQ(DecodeLocaleText("\xC6\xFC\xCB\xDC"), u"\u65E5\u672C");
  env.Set("LC_ALL", "C.UTF-8");
  EXPECT_EQ(DecodeLocaleText("caf\xC3\xA9 \xE9"), u"caf\u00E9 \xDCE9");
  env.Set("LC_ALL", "xx.no-such-charset");  // unknown: read as UTF-8, losslessly
  EXPECT_EQ(DecodeLocaleText("caf\xE9"), u"caf\xDCE9");
}

}  // namespace
}  // namespace vindrel::platform
