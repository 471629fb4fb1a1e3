// --encoding: its names, and UTF-8 results turned into UTF-16 for scripts that read it.
#include <gtest/gtest.h>

#include "cli/OutputEncoding.h"

namespace vindrel::cli {
namespace {

TEST(OutputEncoding, Names) {
  const struct {
    const char* text;
    std::optional<OutputEncoding> encoding;
  } rows[] = {
      {"utf8", OutputEncoding::Utf8},
      {"UTF-8", OutputEncoding::Utf8},
      {"utf16", OutputEncoding::Utf16},
      {"Utf-16", OutputEncoding::Utf16},
      {"ansi", OutputEncoding::Ansi},
      {"OEM", OutputEncoding::Oem},
      {"latin1", std::nullopt},
      {"", std::nullopt},
      {"utf", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(ParseOutputEncoding(row.text), row.encoding) << row.text;
}

TEST(OutputEncoding, Utf16IsLittleEndianWithoutAMark) {
  EXPECT_FALSE(MakeOutputEncoder(OutputEncoding::Utf8));
  const OutputEncoder encode = MakeOutputEncoder(OutputEncoding::Utf16);
  ASSERT_TRUE(encode);
  std::string bytes = "left over";
  encode("a\xC3\xA9\xE4\xB8\xAD\n", bytes);
  EXPECT_EQ(bytes, std::string("a\0\xE9\0\x2D\x4E\n\0", 8));
  encode(std::string_view("\xF0\x9F\x98\x80\0", 5), bytes);  // a pair of units, then a NUL
  EXPECT_EQ(bytes, std::string("\x3D\xD8\x00\xDE\0\0", 6));
}

}  // namespace
}  // namespace vindrel::cli
