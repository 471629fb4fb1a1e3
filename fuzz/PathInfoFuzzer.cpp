// Fuzzes folder texts with their prefixes, list splitting and target building for their invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/FileCriteria.h"
#include "platform/Unicode.h"

namespace {

// Decodes the input once and gives the same text to path parsing, list splitting and target
// building in turn. Check aborts on the first broken rule, which the fuzzer reports as a crash;
// results are tested for shape, not against expected values.
void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = vindrel::platform::Utf8ToUtf16(
      std::string_view(reinterpret_cast<const char*>(data), size));

  // Even input sizes start with recursive true, odd ones with false, so both starts get exercised.
  bool recursive = size % 2 == 0;
  int minLevel = 2, maxLevel = 5;
  std::u16string folder;
  vindrel::TTargetPaths::ParsePathInfo(text, recursive, minLevel, maxLevel, folder);
  Check(!folder.empty() && folder.back() == u'/' && folder.front() == u'/');
  Check(folder.find(u"//") == std::u16string::npos);

  const vindrel::TStringList pieces = vindrel::SplitUniqueList(text, u';');
  for (const auto& piece : pieces) {
    Check(!piece.empty() && piece.front() > 0x20 && piece.back() > 0x20);
    Check(piece.find(u';') == std::u16string::npos);
  }

  vindrel::TFileCriteria criteria;
  criteria.SetFileName(text);
  criteria.SetLocation(text);
  criteria.Paths().Add(text);
  vindrel::TTargetPaths& targets = criteria.BuildTargetPaths();
  for (int i = 0; i < targets.Count(); ++i) {
    const vindrel::TTargetPath& target = targets.Items(i);
    Check(!target.Folder().empty() && target.Folder().back() == u'/');
    Check(target.FileMasks().Count() > 0);
    // Comparing with each earlier target makes folders pairwise distinct: a repeat is caught when
    // i reaches the later one.
    for (int j = 0; j < i; ++j) Check(targets.Items(j).Folder() != target.Folder());
  }
  return 0;
}
