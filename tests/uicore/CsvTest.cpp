// The CSV writer: quoting of fields, the exact bytes of a file, blocks and failed writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/FindData.h"
#include "ui/CsvExport.h"
#include "ui/ResultStore.h"

using namespace vindrel;
using namespace vindrel::ui;

namespace {

TEST(CsvTest, Fields) {
  struct Case {
    std::u16string_view field;
    std::string written;
  };
  const Case cases[] = {
      {u"plain", "plain"},
      {u"", ""},
      {u"a,b", "\"a,b\""},
      {u"say \"hi\"", "\"say \"\"hi\"\"\""},
      {u"two\nlines", "\"two\nlines\""},
      {u"cr\r", "\"cr\r\""},
      {u" spaced ", " spaced "},
      {u"\u00fcber",
       "\xc3\xbc"
       "ber"},
      {u"bad\xDCFF", "bad\xff"},  // a stray byte of a name goes back as that byte
  };
  for (const Case& c : cases) {
    // The leading "x" proves that the field is appended to the text already there and does not
    // replace it.
    std::string out = "x";
    AppendCsvField(c.field, out);
    EXPECT_EQ(out, "x" + c.written);
  }
}

TEST(CsvTest, TextCellsThatASpreadsheetWouldRunAreKeptText) {
  struct Case {
    std::u16string_view text;
    std::string written;
  };
  // The apostrophe goes in before the quoting is decided, so it always ends up inside the quotes.
  // A leading tab gets only the apostrophe, while a carriage return also needs quotes.
  const Case cases[] = {
      {u"=1+2.txt", "'=1+2.txt"},
      {u"+x", "'+x"},
      {u"-rf", "'-rf"},
      {u"@SUM(A1)", "'@SUM(A1)"},
      {u"\tx", "'\tx"},
      {u"\rx", "\"'\rx\""},  // quoted for the line break, the mark inside the quotes
      {u"=a,b", "\"'=a,b\""},
      {u"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {u"a=b", "a=b"},  // only the first character counts
      {u"'quoted'", "'quoted'"},
      {u" =x", " =x"},
      {u"/r/=x", "/r/=x"},
      {u"", ""},
      {u"plain", "plain"},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    AppendCsvTextCell(c.text, out);
    EXPECT_EQ(out, "x" + c.written) << std::string(c.text.begin(), c.text.end());
  }
}

// Puts stray bytes, quoting, folders and formula-like names through one file and compares every
// byte. The Path cells of the last two rows get no apostrophe because they begin with a slash,
// although their Name cells do.
TEST(CsvTest, WholeFile) {
  const platform::TDateTime when = platform::EncodeDateTime({2021, 3, 4, 5, 6, 7, 890});
  TResultStore store;
  store.Append(u"/r/", u"bad\xDCFF.txt", platform::FILE_ATTRIBUTE_NORMAL, 7, when);
  store.Append(u"/r/", u"with,comma \"quoted\".txt", platform::FILE_ATTRIBUTE_NORMAL, 0,
               platform::EncodeDateTime({2024, 2, 29, 0, 0, 0, 0}));
  store.Append(u"/r/sub/", u"d", platform::FILE_ATTRIBUTE_DIRECTORY, 4096, when);
  store.Append(u"/r/sub/", u"=cmd|' /C calc'!A0", platform::FILE_ATTRIBUTE_NORMAL, 1, when);
  store.Append(u"/r/sub/", u"-1.txt", platform::FILE_ATTRIBUTE_NORMAL, 2, when);
  std::string file;
  int blocks = 0;
  // The writer hands over its output through this callback, whose result says whether the write
  // succeeded.
  ASSERT_TRUE(WriteResultsCsv(store, [&](std::string_view Block) {
    file += Block;
    ++blocks;
    return true;
  }));
  EXPECT_EQ(blocks, 1);
  // The file opens with the UTF-8 byte order mark, and every line, the last one too, ends in CR
  // LF.
  EXPECT_EQ(file,
            "\xEF\xBB\xBF"
            "Name,Location,Size,Modified,Path\r\n"
            "bad\xff.txt,/r/,7,2021-03-04T05:06:07.890,/r/bad\xff.txt\r\n"
            "\"with,comma \"\"quoted\"\".txt\",/r/,0,2024-02-29T00:00:00.000,"
            "\"/r/with,comma \"\"quoted\"\".txt\"\r\n"
            "d,/r/sub/,4096,2021-03-04T05:06:07.890,/r/sub/d\r\n"
            "'=cmd|' /C calc'!A0,/r/sub/,1,2021-03-04T05:06:07.890,/r/sub/=cmd|' /C calc'!A0\r\n"
            "'-1.txt,/r/sub/,2,2021-03-04T05:06:07.890,/r/sub/-1.txt\r\n");
}

TEST(CsvTest, EmptyListGivesTheHeaderLine) {
  const TResultStore store;
  std::string file;
  ASSERT_TRUE(WriteResultsCsv(store, [&](std::string_view Block) {
    file += Block;
    return true;
  }));
  EXPECT_EQ(file, "\xEF\xBB\xBFName,Location,Size,Modified,Path\r\n");
}

TEST(CsvTest, LargeListsGoInBlocksAndStopAtTheFirstFailure) {
  TResultStore store;
  const std::u16string name(200, u'n');
  // Each row carries the 200-character name twice, in Name and again in Path, so the output is
  // about double the stored text and must span several blocks.
  for (int i = 0; i < 20000; ++i)  // about 4.5 MB of text
    store.Append(u"/some/folder/", name, platform::FILE_ATTRIBUTE_NORMAL, i, 0);
  std::vector<std::size_t> sizes;
  std::string whole;
  ASSERT_TRUE(WriteResultsCsv(store, [&](std::string_view Block) {
    sizes.push_back(Block.size());
    whole += Block;
    return true;
  }));
  ASSERT_GE(sizes.size(), 4u);
  // Every block but the last has to reach 1 MiB (1048576 bytes); the last holds whatever is left.
  // Writing i + 1 on the left keeps the unsigned comparison right even for an empty vector.
  for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_GE(sizes[i], std::size_t{1} << 20);
  // Every line is whole, whatever block it went in.
  std::size_t lines = 0;
  // Stepping two characters past each match counts every CR LF once: 20000 rows and the header
  // give 20001.
  for (std::size_t at = 0; (at = whole.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 20001u);

  int calls = 0;
  EXPECT_FALSE(WriteResultsCsv(store, [&](std::string_view) {
    ++calls;
    return false;
  }));
  EXPECT_EQ(calls, 1);  // nothing more is tried once a write failed
}

}  // namespace
