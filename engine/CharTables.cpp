// Building the character tables and matching filter masks.
#include "engine/CharTables.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/CharServices.h"
#include "platform/Wildcard.h"

namespace vindrel {

namespace {

// The two-byte characters of a double-byte page: which bytes end one, their lower case and
// their word class, from the characters the page gives each pair (about 32,000 look-ups, once).
void BuildPairTables(const platform::CodePage& page, TCharTables& t) {
  t.AnsiIsDbcs = true;
  t.AnsiPairLowerMap.resize(65536);
  t.AnsiPairNonWordChars.assign(65536, 1);
  for (std::uint32_t pair = 0; pair < 65536; ++pair)
    t.AnsiPairLowerMap[pair] = static_cast<std::uint16_t>(pair);
  for (int lead = 0x80; lead < 256; ++lead) {
    if (!page.IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0; trail < 256; ++trail) {
      const auto ch =
          page.PairToUnicode(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      if (!ch) continue;
      t.AnsiTrailBytes[trail] = 1;
      if (*ch > 0xFFFF) continue;
      const auto pair = static_cast<std::uint32_t>(lead << 8 | trail);
      const auto unit = static_cast<char16_t>(*ch);
      t.AnsiPairNonWordChars[pair] = platform::IsAlphaNumericUnit(unit) ? 0 : 1;
      const char16_t lower = platform::LowerUnit(unit);
      if (lower == unit) continue;
      // Full-width Latin, Greek and Cyrillic letters fold to their pairs of the same page.
      const std::string bytes = page.Encode(std::u16string(1, lower));
      if (bytes.size() != 2) continue;
      const auto l = static_cast<unsigned char>(bytes[0]), r = static_cast<unsigned char>(bytes[1]);
      if (page.PairToUnicode(l, r) == char32_t(lower))
        t.AnsiPairLowerMap[pair] = static_cast<std::uint16_t>(l << 8 | r);
    }
  }
}

std::unique_ptr<TCharTables> Build() {
  auto t = std::make_unique<TCharTables>();
  const char16_t* lower = platform::LowerUnitTable();
  for (std::uint32_t u = 0; u < 65536; ++u) {
    const auto unit = static_cast<char16_t>(u);
    t->WideIdentityMap[u] = unit;
    t->WideLowerMap[u] = lower[u];
    t->WideNonWordChars[u] = platform::IsAlphaNumericUnit(unit) ? 0 : 1;
  }

  const platform::CharsetChoice choice = platform::CodePageChoice();
  std::unique_ptr<platform::CodePage> opened;
  try {
    opened = std::make_unique<platform::CodePage>(choice.name);
  } catch (const std::exception& e) {
    // Name the setting the page came from: the user may not know that the locale chose it.
    t->CodePageError = std::string(e.what()) + " (" + choice.setting + ")";
    opened = std::make_unique<platform::CodePage>("UTF-8");
  }
  const platform::CodePage& page = *opened;
  t->CodePage = page.Name();
  t->AnsiIsUtf8 = page.IsUtf8();
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    t->AnsiIdentityMap[b] = byte;
    t->AnsiLowerMap[b] = byte;
    t->AnsiNonWordChars[b] = 1;
    t->AnsiLeadBytes[b] = page.IsLeadByte(byte) ? 1 : 0;
    t->AnsiTrailBytes[b] = 0;
    const auto ch = page.ToUnicode(byte);
    if (!ch || *ch > 0xFFFF) continue;
    const auto unit = static_cast<char16_t>(*ch);
    t->AnsiNonWordChars[b] = platform::IsAlphaNumericUnit(unit) ? 0 : 1;
    // A byte lowers to the byte of its lower-case form, when the page has that character.
    if (const auto lower = page.FromUnicode(platform::LowerUnit(unit)); lower && *lower != 0)
      t->AnsiLowerMap[b] = *lower;
  }
  if (page.DoubleByte()) BuildPairTables(page, *t);
  return t;
}

}  // namespace

const TCharTables& CharTables() {
  static const std::unique_ptr<TCharTables> tables = Build();
  return *tables;
}

void BuildCharTables() {
  if (const std::string& error = CharTables().CodePageError; !error.empty())
    throw std::runtime_error(error);
}

bool MatchFileMask(std::u16string_view Name, std::u16string_view Mask) {
  const char16_t* lower = CharTables().WideLowerMap;
  return platform::WildcardMatch(Name, Mask, [lower](char16_t c) { return lower[c]; });
}

std::u16string MaskKey(std::u16string_view Mask) {
  const char16_t* lower = CharTables().WideLowerMap;
  std::u16string key(Mask);
  for (char16_t& unit : key) unit = lower[unit];
  return key;
}

FoldClasses::FoldClasses() : start_(65537, 0), members_(65536) {
  const char16_t* lower = CharTables().WideLowerMap;
  for (std::uint32_t u = 0; u < 65536; ++u) ++start_[lower[u] + 1];
  for (std::size_t v = 1; v < start_.size(); ++v) start_[v] += start_[v - 1];
  std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
  for (std::uint32_t u = 0; u < 65536; ++u) members_[fill[lower[u]]++] = char16_t(u);
}

const FoldClasses& FoldClasses::Get() {
  static const FoldClasses classes;  // built once, after the character tables
  return classes;
}

}  // namespace vindrel
