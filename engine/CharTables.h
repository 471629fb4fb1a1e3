// The six character tables of the scanners and the mask matcher, and MatchFileMask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vindrel {

struct TCharTables {
  std::uint8_t AnsiIdentityMap[256];
  std::uint8_t AnsiLowerMap[256];
  std::uint8_t AnsiNonWordChars[256];
  char16_t WideIdentityMap[65536];
  char16_t WideLowerMap[65536];
  std::uint8_t WideNonWordChars[65536];
  // The 8-bit code page the Ansi tables describe ("UTF-8" when the locale is UTF-8; a bare
  // number resolved to its name).
  std::string CodePage;
  bool AnsiIsUtf8 = true;
  // A double-byte code page (932, 936, 949, 950): a lead byte followed by a trail byte is one
  // character; any other byte, a lead byte before a byte that is no trail byte among them, is a
  // character alone, which the Ansi tables above describe (ASCII, and the bytes the page has
  // alone beyond it).
  bool AnsiIsDbcs = false;
  std::uint8_t AnsiLeadBytes[256];   // 1 for a lead byte
  std::uint8_t AnsiTrailBytes[256];  // 1 for a byte that ends a two-byte character
  // Per two-byte character, indexed by lead << 8 | trail; empty unless AnsiIsDbcs: the
  // character of its lower-case form where the page has that as two bytes, else itself, and
  // 1 for one that is no word character (as for a pair the page does not assign).
  std::vector<std::uint16_t> AnsiPairLowerMap;
  std::vector<std::uint8_t> AnsiPairNonWordChars;
  // Why the code page could not be opened, naming the setting it came from; the Ansi tables
  // then describe UTF-8. Names need no code page, so a search without a phrase can go on.
  std::string CodePageError;
};

// Fills the tables from the character services: the Wide tables from Unicode's simple
// lower-case mapping and alphanumeric property, the Ansi tables from the 8-bit code page.
// A double-byte code page also has the tables of its two-byte characters; any other code page
// of several bytes per character (EUC-JP, GB18030) folds and classifies ASCII only, as UTF-8
// does. Built once, on the first call; every later call returns the same
// tables. BuildCharTables throws std::runtime_error with CodePageError when the code page is
// unknown; CharTables never throws for it.
void BuildCharTables();
const TCharTables& CharTables();

// True when `Mask` matches the whole of `Name`, without regard to case (through
// WideLowerMap on both sides). "*" matches any run, "?" one unit while the name lasts.
bool MatchFileMask(std::u16string_view Name, std::u16string_view Mask);

// A mask as MatchFileMask sees it: every unit through WideLowerMap. Two masks match the same
// names exactly when their keys are equal, so only then is one a repeat of the other.
std::u16string MaskKey(std::u16string_view Mask);

// Every UTF-16 unit grouped by its lower-case form, so that a folded phrase unit can be turned
// back into all the units that fold to it. Built once, after the character tables.
class FoldClasses {
 public:
  FoldClasses();
  // The units whose lower-case form is `folded`.
  std::u16string_view Of(char16_t folded) const {
    return {members_.data() + start_[folded], start_[folded + 1u] - start_[folded]};
  }

  static const FoldClasses& Get();

 private:
  std::vector<std::uint32_t> start_;
  std::vector<char16_t> members_;
};

}  // namespace vindrel
