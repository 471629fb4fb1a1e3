// Character services from the Windows locale functions: folder identity without case, the
// ANSI code page and others by name, no best-fit look-alikes.
#include <gtest/gtest.h>

#include "platform/CharServices.h"
#include "platform/Unicode.h"

#include <windows.h>

#include <cstdlib>

namespace vindrel::platform {
namespace {

TEST(Win32CharServices, FolderIdentityIgnoresCase) {
  EXPECT_TRUE(SameFolderName(u"C:\\Data\\", u"c:\\DATA\\"));
  EXPECT_TRUE(SameFolderName(u"C:\\\u00C4rger\\", u"c:\\\u00E4RGER\\"));
  EXPECT_FALSE(SameFolderName(u"C:\\Data\\", u"C:\\Data2\\"));
  EXPECT_FALSE(SameFolderName(u"C:\\Data\\", u"D:\\Data\\"));
}

// The file system compares names unit by unit without case, and knows no language: a pair
// a language takes for one word is two folders. The key agrees with the comparison.
TEST(Win32CharServices, FolderNamesCompareAsTheFileSystemDoes) {
  const struct {
    std::u16string_view a, b;
    bool same;
  } rows[] = {
      {u"Z:\\t\\Stra\u00DFe\\", u"Z:\\t\\Strasse\\", false},
      {u"Z:\\t\\\u00C6ble\\", u"Z:\\t\\Aeble\\", false},
      {u"Z:\\t\\so\u00ADft\\", u"Z:\\t\\soft\\", false},
      {u"Z:\\t\\\uFB01le\\", u"Z:\\t\\file\\", false},
      {u"Z:\\t\\e\u0301\\", u"Z:\\t\\\u00E9\\", false},
      {u"Z:\\t\\Data\\", u"z:\\T\\dATA\\", true},
      {u"Z:\\t\\\u00C4rger\\", u"Z:\\t\\\u00E4RGER\\", true},
      {u"Z:\\t\\\u0416\\", u"Z:\\t\\\u0436\\", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(Utf16ToUtf8(std::u16string(r.a) + u" / " + std::u16string(r.b)));
    EXPECT_EQ(SameFolderName(r.a, r.b), r.same);
    EXPECT_EQ(FolderNameKey(r.a) == FolderNameKey(r.b), r.same);
  }
}

TEST(Win32CharServices, LowerCaseAndWordCharactersPerUnit) {
  const char16_t* lower = LowerUnitTable();
  const std::pair<char16_t, char16_t> pairs[] = {{u'A', u'a'},
                                                 {u'z', u'z'},
                                                 {u'\u00C4', u'\u00E4'},
                                                 {u'\u03A3', u'\u03C3'},
                                                 {u'\u0416', u'\u0436'},
                                                 {u'1', u'1'},
                                                 {char16_t(0xD800), char16_t(0xD800)},
                                                 {char16_t(0xDC41), char16_t(0xDC41)}};
  for (const auto& [upper, expected] : pairs) {
    EXPECT_EQ(lower[upper], expected) << int(upper);
    EXPECT_EQ(LowerUnit(upper), expected) << int(upper);
  }
  for (char16_t c : {u'a', u'Z', u'5', u'\u00E9', u'\u0416'})
    EXPECT_TRUE(IsAlphaNumericUnit(c)) << int(c);
  for (char16_t c : {u' ', u'_', u'.', char16_t(0xD800), char16_t(0xDC41)})
    EXPECT_FALSE(IsAlphaNumericUnit(c)) << int(c);
}

TEST(Win32CharServices, CodePagesByTheirNames) {
  struct Case {
    const char* name;
    unsigned char byte;
    char32_t character;
  };
  const Case cases[] = {
      {"windows-1252", 0x80, 0x20AC}, {"cp1252", 0xE4, 0xE4},   {"1252", 0x9C, 0x0153},
      {"iso-8859-2", 0xA1, 0x0104},   {"koi8-r", 0xC1, 0x0430}, {"ibm850", 0x82, 0xE9},
      {"windows-1251", 0xC0, 0x0410},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CodePage page(c.name);
    EXPECT_FALSE(page.IsUtf8());
    EXPECT_EQ(page.ToUnicode(c.byte), c.character);
    EXPECT_EQ(page.FromUnicode(c.character), c.byte);
  }
  EXPECT_THROW(CodePage("windows-99999"), std::runtime_error);
  EXPECT_THROW(CodePage("65001x"), std::runtime_error);
  EXPECT_TRUE(CodePage("utf8").IsUtf8());
  EXPECT_TRUE(CodePage("65001").IsUtf8());
  // Shift-JIS writes ASCII as itself: accepted, one byte per character for ASCII only.
  const CodePage japanese("932");
  EXPECT_FALSE(japanese.SingleByte());
  EXPECT_EQ(japanese.Encode(u"\u65E5a"),
            "\x93\xFA"
            "a");
  EXPECT_EQ(japanese.Decode("\x93\xFA"
                            "a"),
            u"\u65E5a");
  EXPECT_FALSE(japanese.ToUnicode(0x93).has_value());
  // The names other systems' converters use map to the page of that number.
  const struct {
    const char* name;
    std::u16string_view text;
    std::string_view bytes;
  } named[] = {
      {"EUC-JP", u"\u65E5", "\xC6\xFC"},    {"euc_jp", u"\u65E5", "\xC6\xFC"},
      {"shift_jis", u"\u65E5", "\x93\xFA"}, {"Shift-JIS", u"\u65E5", "\x93\xFA"},
      {"GB18030", u"\u4E2D", "\xD6\xD0"},   {"Big5", u"\u4E2D", "\xA4\xA4"},
      {"EUC-KR", u"\uD55C", "\xC7\xD1"},    {"latin1", u"\u00E9", "\xE9"},
      {"ISO-8859-1", u"\u00E9", "\xE9"},
  };
  for (const auto& n : named) {
    SCOPED_TRACE(n.name);
    try {
      const CodePage page(n.name);
      EXPECT_EQ(page.Encode(n.text), n.bytes);
      EXPECT_EQ(page.Decode(n.bytes), n.text);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // UTF-7 does not: its "+" begins a shift.
  EXPECT_THROW(CodePage("65000"), std::runtime_error);
}

TEST(Win32CharServices, ByteEscapesTurnBackIntoTheirBytes) {
  const CodePage page("windows-1252");
  EXPECT_EQ(page.Encode(u"caf\xDCE9"), "caf\xE9");
  EXPECT_EQ(page.Decode("caf\xE9"), u"caf\u00E9");
  // Every byte comes back, whether the page has a character for it or only an escape.
  std::string every;
  for (int b = 1; b < 256; ++b) every.push_back(char(b));
  EXPECT_EQ(page.Encode(page.Decode(every)), every);
  EXPECT_EQ(CodePage("UTF-8").Encode(u"caf\xDCE9"), "caf\xE9");
}

TEST(Win32CharServices, ThePhraseIn8BitTextHasNoBestFitLookAlikes) {
  const CodePage page("windows-1252");
  // a with macron would be "a" by best fit, and then find the wrong word.
  EXPECT_EQ(page.Encode(u"caf\u00E9 \u0101"), "caf\xE9 ?");
  EXPECT_EQ(page.Encode(u"\u20AC"), "\x80");
  EXPECT_FALSE(page.FromUnicode(0x0101).has_value());
}

TEST(Win32CharServices, WithoutOverrideThe8BitPageIsTheAnsiCodePage) {
  if (const char* forced = std::getenv("VINDREL_CODEPAGE"); forced != nullptr && *forced != '\0')
    GTEST_SKIP() << "VINDREL_CODEPAGE is set";
  const UINT ansi = ::GetACP();
  const CharsetChoice choice = CodePageChoice();
  EXPECT_EQ(choice.name, ansi == CP_UTF8 ? "UTF-8" : "windows-" + std::to_string(ansi));
  EXPECT_EQ(choice.setting, "the ANSI code page");
  EXPECT_NO_THROW(CodePage{choice.name});
  // Arguments come from the UTF-16 command line as UTF-8, whatever the page.
  EXPECT_EQ(DecodeLocaleText("caf\xC3\xA9"), u"caf\u00E9");
}

}  // namespace
}  // namespace vindrel::platform
