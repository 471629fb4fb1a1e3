// Fuzzes the filter-mask matcher against the literal reference algorithm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/CharTables.h"
#include "platform/Unicode.h"
#include "tests/support/ReferenceMatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // "name\nmask" as text; bytes that are no valid UTF-8 become lone surrogates.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto newline = input.find('\n');
  if (newline == std::string_view::npos) return 0;
  const std::u16string name = vindrel::platform::Utf8ToUtf16(input.substr(0, newline));
  const std::u16string mask = vindrel::platform::Utf8ToUtf16(input.substr(newline + 1));
  // The reference backtracks exponentially; keep it to inputs it answers quickly.
  if (name.size() > 48 || mask.size() > 16) return 0;
  if (vindrel::MatchFileMask(name, mask) != vindrel::test::ReferenceMatch(name, mask)) std::abort();
  return 0;
}
