// Building the character tables and matching filter masks.
#include "engine/CharTables.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/CharServices.h"
#include "platform/Wildcard.h"

namespace vindrel {

namespace {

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
    const auto ch = page.ToUnicode(byte);
    if (!ch || *ch > 0xFFFF) continue;
    const auto unit = static_cast<char16_t>(*ch);
    t->AnsiNonWordChars[b] = platform::IsAlphaNumericUnit(unit) ? 0 : 1;
    // A byte lowers to the byte of its lower-case form, when the page has that character.
    if (const auto lower = page.FromUnicode(platform::LowerUnit(unit)); lower && *lower != 0)
      t->AnsiLowerMap[b] = *lower;
  }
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

}  // namespace vindrel
