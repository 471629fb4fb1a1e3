// Masks, locations and path masks checked and written for the system at hand; help and hints
// quoted for its shell. Runs on every system, with that system's delimiters and quotes.
#include <gtest/gtest.h>

#include "cli/Options.h"
#include "cli/PathArguments.h"
#include "cli/ShellText.h"
#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

namespace vindrel::cli {
namespace {

std::string Delim() {
  return platform::Utf16ToUtf8(std::u16string(1, platform::PathDelim));
}

TEST(PathArguments, AMaskHoldingAPathIsRefusedWithTheWayToSayIt) {
  const std::string inSub = "sub" + Delim() + "*.txt";
  try {
    CheckMasks("--name", {"*.md;" + inSub});
    ADD_FAILURE() << "accepted " << inSub;
  } catch (const UsageError& e) {
    const std::string q(1, platform::ArgumentQuote());
    EXPECT_NE(std::string(e.what()).find("-p " + q + inSub + q), std::string::npos) << e.what();
  }
  EXPECT_THROW(CheckMasks("--name", {"a/b"}), UsageError);  // "/" delimits on every system
  EXPECT_NO_THROW(CheckMasks("--name", {"*.txt;*.md", "a?b*", "*.c;"}));
  // A value of no mask at all would be every name: refused, blanks and separators alike.
  for (const char* nothing : {"", ";", " ; ;", "\t"})
    EXPECT_THROW(CheckMasks("--name", {"*.txt", nothing}), UsageError) << "'" << nothing << "'";
}

TEST(PathArguments, SingleQuotesAreRefusedWhereTheShellPassesThemOn) {
  if (platform::ArgumentQuote() == '\'') {
    EXPECT_NO_THROW(CheckMasks("--name", {"'*.txt'"}));  // the shell took the quotes away
  } else {
    try {
      CheckMasks("--name", {"'*.txt;*.md'"});
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find("--name \"*.txt;*.md\""), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(CheckMasks("--name", {"it's*", "'", "*'s"}));
}

TEST(PathArguments, PathMasksUseTheSystemsDelimiter) {
  const std::vector<std::u16string> masks = PathMasks({"*/build/*", "sub/"});
  const std::u16string d(1, platform::PathDelim);
  EXPECT_EQ(masks, (std::vector<std::u16string>{u"*" + d + u"build" + d + u"*", u"sub" + d}));
}

TEST(PathArguments, ALocationHoldingWhatNoNameHoldsIsRefused) {
  EXPECT_NO_THROW(CheckPathTexts("location", {"/data", ">C:\\x", "2>a;b"}));
  for (const char16_t c : platform::CharactersNoNameHolds)
    EXPECT_THROW(
        CheckPathTexts("location",
                       {"C:\\dir" + platform::Utf16ToUtf8(std::u16string(1, c)) + " -n *.log"}),
        UsageError);
}

TEST(ShellText, QuotesForTheShellAndKeepsApostrophes) {
  const std::string q(1, platform::ArgumentQuote());
  EXPECT_EQ(ForShell("find's -name is -n here: -n '*.c;*.h'"),
            "find's -name is -n here: -n " + q + "*.c;*.h" + q);
  EXPECT_EQ(ForShell("'>DIR' descends, joined with ';'"),
            q + ">DIR" + q + " descends, joined with " + q + ";" + q);
}

}  // namespace
}  // namespace vindrel::cli
