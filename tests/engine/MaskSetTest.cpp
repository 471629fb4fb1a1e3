// The mask set answers every name as each mask's own test does, whatever kind the masks are.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/MaskSet.h"
#include "platform/FileEnumeration.h"
#include "platform/Unicode.h"

namespace vindrel {
namespace {

// Each mask's own test, one by one: what the set must agree with.
std::vector<std::uint32_t> OneByOne(const std::vector<std::u16string>& masks,
                                    std::u16string_view name) {
  // The results are positions in the mask list, not the masks themselves, so a repeated mask
  // counts once for each place it holds. The loop runs upward, which leaves the list in ascending
  // order without a sort.
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < masks.size(); ++i)
    if (platform::EnumerationMask(masks[i]).Matches(name)) out.push_back(std::uint32_t(i));
  return out;
}

// Puts the set's answer in the form OneByOne gives. The sort makes the comparison independent of
// the order in which the set reports its matches, while a mask reported twice or left out still
// shows as a difference.
std::vector<std::uint32_t> FromSet(const TMaskSet& set, std::u16string_view name) {
  std::u16string folded;
  std::vector<std::uint32_t> out;
  set.Matching(name, folded, out);
  std::sort(out.begin(), out.end());
  return out;
}

// Puts both queries of one set to each name: the full list of matching positions, and the
// yes-or-no answer, which must be yes exactly when that list is not empty. No expected result is
// written by hand, so masks and names can be added freely.
void ExpectAgreement(const std::vector<std::u16string>& masks,
                     const std::vector<std::u16string>& names) {
  const TMaskSet set(masks);
  // Shared by the AnyMatches calls for all names, so text left over from a longer name must not
  // change the answer for the next one. FromSet uses a new buffer for each call.
  std::u16string folded;
  for (const auto& name : names) {
    const auto expected = OneByOne(masks, name);
    EXPECT_EQ(FromSet(set, name), expected) << platform::Utf16ToUtf8(name);
    EXPECT_EQ(set.AnyMatches(name, folded), !expected.empty()) << platform::Utf16ToUtf8(name);
  }
}

// Many names come in groups that differ only in case, with accented letters too, and others differ
// by a single dot, such as "txt", ".txt" and "file.". A mask that handles case or dots differently
// in the set than in its own test shows up here.
const std::vector<std::u16string> kNames = {u"a.txt",
                                            u"A.TXT",
                                            u"b.Txt",
                                            u"readme",
                                            u"README",
                                            u"readme.md",
                                            u"x.tar.gz",
                                            u"x.TAR.GZ",
                                            u"x.gz",
                                            u".txt",
                                            u"txt",
                                            u"noext",
                                            u"Stra\u00DFe",
                                            u"STRASSE",
                                            u"strasse",
                                            u"\u00C9t\u00E9.log",
                                            u"\u00E9T\u00C9.LOG",
                                            u"a.b.c",
                                            u"abc",
                                            u"ab",
                                            u"a",
                                            u"file.",
                                            u"x.txt.bak"};

TEST(MaskSet, EveryKindOfMaskAnswersAsItsOwnTest) {
  // Suffixes of several lengths, literal names in any case, masks that match all, masks with
  // wildcards inside, the trailing ".*" rule, repeats and the empty mask.
  const std::vector<std::u16string> masks = {u"*.txt",
                                             u"*.TXT",
                                             u"*.tar.gz",
                                             u"*.gz",
                                             u"README",
                                             u"readme.MD",
                                             u"*e",
                                             u"*.",
                                             u"*",
                                             u"*.*",
                                             u"a*",
                                             u"?.txt",
                                             u"*.t?t",
                                             u"noext.*",
                                             u"a.*",
                                             u"strasse",
                                             u"\u00C9T\u00C9.log",
                                             u"*t\u00C9.LOG",
                                             u"",
                                             u"**.txt",
                                             u"*x*",
                                             u"a.b.c",
                                             u"*.txt"};
  // All masks together: "*.txt" stands at positions 0 and 22, and both must be reported for
  // "a.txt".
  ExpectAgreement(masks, kNames);
  // And each mask alone, and without the masks that match everything.
  for (const auto& mask : masks) ExpectAgreement({mask}, kNames);
  // While "*" is in the list some mask matches whatever the name, so AnyMatches could answer yes
  // without looking. Without the two, names that match nothing can turn up and the answer no is
  // tested as well. The positions also move: "a*" goes from 10 to 8.
  std::vector<std::u16string> some;
  for (const auto& mask : masks)
    if (mask != u"*" && mask != u"*.*") some.push_back(mask);
  ExpectAgreement(some, kNames);
}

TEST(MaskSet, ThousandsOfMasksOfEveryKind) {
  // The fixed seed gives the same masks and names on each run of a build, so a failure can be
  // repeated.
  std::mt19937 rng(10);
  const std::u16string pieces[] = {u"a", u"B", u".", u"t", u"X", u"\u00E9", u"\u00C9", u"gz"};
  // Joins one to `most` pieces. The length is drawn once, before the pieces, and counts pieces
  // rather than characters: "gz" is one piece, so word(4) can be eight characters long.
  auto word = [&](std::size_t most) {
    std::u16string w;
    for (std::size_t i = 0, n = 1 + rng() % most; i < n; ++i)
      w += pieces[rng() % std::size(pieces)];
    return w;
  };
  std::vector<std::u16string> masks, names;
  for (int i = 0; i < 3000; ++i) {
    // No piece holds a wildcard, so the wildcards stand only where each case puts them: a plain
    // suffix such as "*tX", a literal name, a star between two words, and a suffix with "?" inside
    // it, such as "*aB?t".
    switch (rng() % 4) {
      case 0:
        masks.push_back(u"*" + word(4));
        break;
      case 1:
        masks.push_back(word(5));
        break;
      case 2:
        masks.push_back(word(2) + u"*" + word(2));
        break;
      default:
        masks.push_back(u"*" + word(2) + u"?" + word(1));
        break;
    }
  }
  // Names are built from the same pieces as the masks; unrelated text would hardly ever match.
  for (int i = 0; i < 400; ++i) names.push_back(word(7));
  const TMaskSet set(masks);
  int matched = 0;
  for (const auto& name : names) {
    const auto expected = OneByOne(masks, name);
    // Adds one for each name that has a match, however many masks match it.
    matched += !expected.empty();
    ASSERT_EQ(FromSet(set, name), expected) << platform::Utf16ToUtf8(name);
  }
  EXPECT_GT(matched, 40);  // the comparison must see many matches
}

}  // namespace
}  // namespace vindrel
