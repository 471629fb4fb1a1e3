// The command line's value readers and the JSON string writer, row by row.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/JsonObject.h"
#include "cli/LocaleText.h"
#include "cli/Output.h"
#include "cli/SizeParse.h"
#include "cli/TimeParse.h"

namespace vindrel::test {
namespace {

constexpr double kMarch1st2024 = 45352;  // days since 1899-12-30
// A double, so that a row such as 500 / kMsPerDay gives a fraction of a day and not an integer
// zero.
constexpr double kMsPerDay = 86400000.0;

// The value counts days: the whole part is the date and the fraction the time of day, so
// 2024-03-01T12:00 is 45352.5. An empty optional means the text must be refused.
struct TimeRow {
  const char* text;
  std::optional<double> value;
};

TEST(ParseTimeBound, ReadsTheThreeFormsAndRejectsEverythingElse) {
  // Digits after the point are a decimal fraction of a second, not a count of milliseconds: .5 is
  // 500 ms and .05 is 50 ms. The row "00:00" expects a value that is present and 0, which differs
  // from the empty optional of a refused text. 1900-01-01 is day 2 by the origin, yet 1899-12-31,
  // which would be day 1, is refused.
  const TimeRow rows[] = {
      {"2024-03-01", kMarch1st2024},
      {"2024-3-1", kMarch1st2024},
      {"2024-02-29", kMarch1st2024 - 1},
      {"1900-01-01", 2},
      {"12:00", 0.5},
      {"06:00:00", 0.25},
      {"9:30", 9.5 / 24},
      {"00:00:00.5", 500 / kMsPerDay},
      {"00:00:00.05", 50 / kMsPerDay},
      {"23:59:59.999", (kMsPerDay - 1) / kMsPerDay},
      {"00:00", 0},  // midnight alone is no bound at all
      {"2024-03-01T12:00", kMarch1st2024 + 0.5},
      {"2024-03-01 18:00:00.000", kMarch1st2024 + 0.75},
      {"2024-03-01T00:00", kMarch1st2024},  // the same as the date alone
      {"", std::nullopt},
      {"24-03-01", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2024-00-10", std::nullopt},
      {"2023-02-29", std::nullopt},
      {"2024-04-31", std::nullopt},
      {"1899-12-31", std::nullopt},
      {"24:00", std::nullopt},
      {"12:60", std::nullopt},
      {"12:00:60", std::nullopt},
      {"12:0", std::nullopt},
      {"12", std::nullopt},
      {"12:00:00.1234", std::nullopt},
      {"12:00:00.", std::nullopt},
      {"2024-03-01T", std::nullopt},
      {"2024-03-01T25:00", std::nullopt},
      {"2024-03-01x12:00", std::nullopt},
      {" 2024-03-01", std::nullopt},
      {"2024-03-01 ", std::nullopt},
      {"noon", std::nullopt},
  };
  for (const TimeRow& row : rows) {
    const auto value = cli::ParseTimeBound(row.text);
    // ASSERT and not EXPECT: once both sides agree on whether a value is there, the branch below
    // may dereference both optionals.
    ASSERT_EQ(value.has_value(), row.value.has_value()) << "'" << row.text << "'";
    if (value) {
      // Allows a few units in the last place, since the expected fraction may come from other
      // arithmetic, as 9.5 / 24 does for 9:30.
      EXPECT_DOUBLE_EQ(*value, *row.value) << "'" << row.text << "'";
    }
  }
}

TEST(ParseTimeBound, FullBoundEqualsTheEngineEncodingOfTheSameInstant) {
  // Bounds are compared exactly with the engine's own encoding of an entry's time.
  platform::DateTimeParts parts;
  parts.year = 2024;
  parts.month = 3;
  parts.day = 1;
  parts.hour = 11;
  parts.minute = 59;
  parts.second = 59;
  parts.millisecond = 999;
  // Exact equality, unlike the table above: a bound off by its last bit could put an entry stamped
  // at this very instant on the wrong side.
  EXPECT_EQ(cli::ParseTimeBound("2024-03-01T11:59:59.999"), platform::EncodeDateTime(parts));
}

struct SizeRow {
  const char* text;
  std::optional<std::int64_t> value;
};

TEST(ParseTimeSpan, ReadsNumbersWithUnitsAndRejectsEverythingElse) {
  // Spans are in seconds, and the case of a unit matters: 2m is two minutes, but 1M is a month of
  // 2629746 seconds, a twelfth of the 31556952 of 1y. A number without a unit is refused. The
  // largest span accepted here, 10000y, needs 64 bits.
  const std::pair<const char*, std::optional<std::int64_t>> rows[] = {
      {"90s", 90},
      {"90 sec", 90},
      {"2min", 120},
      {"2m", 120},
      {"1h30min", 5400},
      {"1h 30m", 5400},
      {"2d", 172800},
      {"1w", 604800},
      {"2weeks", 1209600},
      {"1M", 2629746},
      {"1y", 31556952},
      {"0d", 0},
      {"10000y", std::int64_t{10000} * 31556952},
      {"10001y", std::nullopt},
      {"99999999999999999999d", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"2", std::nullopt},
      {"d", std::nullopt},
      {"2x", std::nullopt},
      {"2D", std::nullopt},
      {"-2d", std::nullopt},
      {"1.5h", std::nullopt},
      {"2024-03-01", std::nullopt},
  };
  for (const auto& [text, seconds] : rows)
    EXPECT_EQ(cli::ParseTimeSpan(text), seconds) << "'" << text << "'";
}

TEST(LocaleText, WritesTheCharsetOfTheLocaleWithPlainSpacesForMissingOnes) {
  const struct {
    const char* charset;
    std::u16string text;
    std::string bytes;
  } rows[] = {
      {"UTF-8", u"4:24:49\u202FPM", "4:24:49\xe2\x80\xafPM"},
      {"ISO-8859-1", u"4:24:49\u202FPM", "4:24:49 PM"},  // no narrow no-break space
      {"ISO-8859-1", u"1\u00A0023 \u00E9t\u00E9",
       "1\xa0"
       "023 \xe9t\xe9"},
      {"KOI8-R", u"1\u00A0023",
       "1\x9a"
       "023"},  // KOI8-R has the no-break space
      {"KOI8-R", u"1\u202F023", "1 023"},
      {"KOI8-R", u"\u043C\u0430\u0440", "\xcd\xc1\xd2"},  // мар
      {"ISO-8859-1", u"\u043C", "?"},                     // a letter the set lacks
      {"no-such-set", u"\u00E9", "\xc3\xa9"},             // unknown: UTF-8
  };
  for (const auto& row : rows) {
    // Starts with a character already in place, to show that Append adds to the string and does
    // not replace it.
    std::string out = "x";
    cli::LocaleText(row.charset).Append(row.text, out);
    EXPECT_EQ(out, "x" + row.bytes) << row.charset;
  }
}

TEST(ParseSize, ReadsBinaryUnitsAndRejectsEverythingElse) {
  // The limit is INT64_MAX after the unit is applied: 8388607T still fits, while 8388608T is 2^23
  // times 2^40, or 2^63, one too many.
  const SizeRow rows[] = {
      {"0", 0},
      {"1023", 1023},
      {"5B", 5},
      {"1K", 1024},
      {"1kb", 1024},
      {"2M", 2097152},
      {"3mB", 3145728},
      {"1G", 1073741824},
      {"32767GB", 35183298347008},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"8589934592G", std::nullopt},
      {"", std::nullopt},
      {"K", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1.5K", std::nullopt},
      {"1T", std::int64_t{1} << 40},
      {"2tb", std::int64_t{2} << 40},
      {"8388607T", std::int64_t{8388607} << 40},
      {"8388608T", std::nullopt},
      {"1P", std::nullopt},
      {"1 K", std::nullopt},
      {"1KiB", std::nullopt},
  };
  for (const SizeRow& row : rows)
    EXPECT_EQ(cli::ParseSize(row.text), row.value) << "'" << row.text << "'";
}

TEST(ParseSize, SaysWhetherASizeIsMalformedOrTooLarge) {
  // Bad syntax outranks size: the long row of nines is too large by itself but malformed once an X
  // follows it.
  const struct {
    const char* text;
    cli::SizeError error;
  } rows[] = {
      {"9223372036854775808", cli::SizeError::TooLarge},
      {"99999999999999999999999", cli::SizeError::TooLarge},
      {"8589934592G", cli::SizeError::TooLarge},
      {"8388608T", cli::SizeError::TooLarge},
      {"99999999999999999999999X", cli::SizeError::Malformed},
      {"1.5K", cli::SizeError::Malformed},
      {"", cli::SizeError::Malformed},
  };
  for (const auto& row : rows) {
    cli::SizeError error = cli::SizeError::Malformed;
    // Preset to the opposite of what the row expects, so that a ParseSize that leaves the error
    // untouched fails the test.
    if (row.error == cli::SizeError::Malformed) error = cli::SizeError::TooLarge;
    EXPECT_FALSE(cli::ParseSize(row.text, &error).has_value()) << row.text;
    EXPECT_EQ(error, row.error) << row.text;
  }
}

struct JsonRow {
  std::u16string text;
  std::string json;
};

TEST(AppendJsonString, EscapesWhatJsonRequiresAndKeepsLoneSurrogatesVisible) {
  // The NUL is added as a separate character because a string built from a literal would end at
  // it. The byte 0x7F passes unescaped, and a proper surrogate pair becomes one four-byte UTF-8
  // sequence.
  const JsonRow rows[] = {
      {u"plain.txt", "\"plain.txt\""},
      {u"a\"b\\c", "\"a\\\"b\\\\c\""},
      // Runs of plain ASCII between escapes and wider characters.
      {u"ab\"cd\u00e9ef\x01gh\x7fij",
       "\"ab\\\"cd\xc3\xa9"
       "ef\\u0001gh\x7f"
       "ij\""},
      {u"\n\t\r\b\f", "\"\\n\\t\\r\\b\\f\""},
      {std::u16string(u"\x01\x1f") + u'\0', "\"\\u0001\\u001f\\u0000\""},
      {u"/slash/", "\"/slash/\""},
      {u"caf\u00e9", "\"caf\xc3\xa9\""},
      {u"\u4e2d", "\"\xe4\xb8\xad\""},
      {u"\U0001F600", "\"\xf0\x9f\x98\x80\""},
      {u"bad\xdcff", "\"bad\\udcff\""},         // the byte 0xFF of a name that was not UTF-8
      {u"\xd83dx", "\"\\ud83dx\""},             // a high surrogate without its pair
      {u"\xde00\xd83d", "\"\\ude00\\ud83d\""},  // a pair in the wrong order
  };
  for (const JsonRow& row : rows) {
    std::string out;
    cli::AppendJsonString(out, row.text);
    EXPECT_EQ(out, row.json);
  }
}

TEST(JsonObject, WritesMembersInOrderOnOneLine) {
  cli::JsonObject object;
  const std::vector<std::u16string> masks = {u"*.txt", u"*.md"};
  // The order of these calls is the order of the members in the line.
  object.String("folder", u"/a/")
      .StringArray("masks", masks)
      .Boolean("recursive", false)
      .Integer("level", -3)
      .Fixed3("seconds", 0.0125);
  // Line() ends the text with a newline, and Fixed3 rounds 0.0125 to three decimals, 0.013.
  EXPECT_EQ(object.Line(),
            "{\"folder\":\"/a/\",\"masks\":[\"*.txt\",\"*.md\"],\"recursive\":false,\"level\":-3,"
            "\"seconds\":0.013}\n");
}

}  // namespace
}  // namespace vindrel::test
