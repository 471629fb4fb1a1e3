// Inclusion and exclusion filters on the full path of an entry.
#include <gtest/gtest.h>

#include "engine/FileCriteria.h"
#include "platform/Unicode.h"

namespace vindrel {
namespace {

// Runs filter lists against a folder and a name, then checks that editing the filters leaves the
// target list alone. Lines are tried in order: a plain line or one with '<' rejects what it
// matches, one with '>' accepts it, and an entry that no line matches is accepted.
TEST(Filters, FirstMatchingLineDecides) {
  const struct {
    TStringList filters;
    std::u16string folder, name;
    bool accept;
  } rows[] = {
      {{}, u"/data/", u"anything", true},
      {{u"*.tmp"}, u"/data/", u"a.tmp", false},
      {{u"*.tmp"}, u"/data/", u"a.txt", true},
      {{u"<*.tmp"}, u"/data/", u"a.tmp", false},
      {{u"*.TMP"}, u"/data/", u"a.tmp", false},
      {{u">*.txt"}, u"/data/", u"a.doc", true},
      {{u">*.txt", u"*"}, u"/data/", u"a.txt", true},
      {{u">*.txt", u"*"}, u"/data/", u"a.doc", false},
      {{u">*.txt", u"*"}, u"/data/", u"README", false},
      {{u"*", u">*.txt"}, u"/data/", u"a.txt", false},
      {{u">*/keep/*", u"*.log"}, u"/data/keep/", u"x.log", true},
      {{u">*/keep/*", u"*.log"}, u"/data/", u"x.log", false},
      {{u"*."}, u"/data/", u"README", false},
      {{u"*."}, u"/data/", u"a.txt", true},
      {{u"*."}, u"/data/", u"name.", false},
      {{u"*.*"}, u"/data/", u"README", false},
      {{u"*/temp/*"}, u"/temp/", u"a.txt", false},
      {{u"*/temp/*"}, u"/data/", u"temp", true},
      {{u"/data/*"}, u"/data/sub/", u"a.txt", false},
      {{u"/data/*"}, u"/other/", u"a.txt", true},
      {{u"a.txt"}, u"/data/", u"a.txt", true},
      {{u"*/README"}, u"/data/", u"README", true},
      {{u"*/README."}, u"/data/", u"README", false},
      {{u"*.tar"}, u"/data/", u"a.tar.gz", true},
      {{u""}, u"/data/", u"a.txt", true},
      {{u">"}, u"/data/", u"a.txt", true},
      {{u"<"}, u"/data/", u"a.txt", true},
      {{u" *.tmp"}, u"/data/", u"a.tmp", true},
      {{u">>*.txt"}, u"/data/", u"a.txt", true},
      {{u">>*.txt", u"*"}, u"/data/", u"a.txt", false},
  };
  for (const auto& r : rows) {
    TFileCriteria criteria;
    criteria.SetFilters(r.filters);
    std::string lines;
    for (const auto& l : r.filters) lines += "'" + platform::Utf16ToUtf8(l) + "' ";
    EXPECT_EQ(criteria.Matches(r.folder, r.name), r.accept)
        << lines << "on " << platform::Utf16ToUtf8(r.folder + r.name);
  }
}

TEST(Filters, WritingFiltersKeepsTheTargetList) {
  TFileCriteria criteria;
  criteria.SetLocation(u"/data");
  criteria.BuildTargetPaths();
  criteria.SetFilters({u"*.tmp"});
  EXPECT_TRUE(criteria.HasTargetPaths());
  // Edits the list in place, a second route beside the setter; neither may drop the paths built
  // from the location.
  criteria.Filters().Add(u"*.bak");
  EXPECT_TRUE(criteria.HasTargetPaths());
}

}  // namespace
}  // namespace vindrel
