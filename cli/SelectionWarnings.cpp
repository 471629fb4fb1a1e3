// Warnings for targets that report nothing and for --empty beside a size that excludes it.
#include "cli/SelectionWarnings.h"

#include <fmt/format.h>

#include "cli/ShellText.h"

namespace vindrel::cli {

namespace {

// The level text of a prefix ("2", "3-", "1-4"), empty when the text has no '>' or none
// before it.
std::string_view LevelText(std::string_view typed) {
  const auto more = typed.find('>');
  return more == std::string_view::npos ? std::string_view() : typed.substr(0, more);
}

// The location or path line that named `folder` last (its settings are the target's).
const NamedLocation* NamedBy(const std::vector<NamedLocation>& named, std::u16string_view folder) {
  const NamedLocation* last = nullptr;
  for (const auto& location : named)
    if (location.folder == folder) last = &location;
  return last;
}

}  // namespace

void WarnOfEmptySelections(const TSearchRequest& request, const std::vector<NamedLocation>& named,
                           bool empty, const std::string& minLevelText,
                           const std::string& minSizeText, std::vector<std::string>& warnings) {
  if (empty && request.MinSize > 0)
    warnings.push_back(fmt::format(
        "--empty selects files of size 0 and --min-size {} none of them, so no file matches",
        minSizeText));

  // The targets as the search will make them; the phrase plays no part in them.
  TSearchRequest places = request;
  places.Phrase.clear();
  TSearchCriteria criteria;
  FillCriteria(places, criteria);
  const TTargetPaths& targets = criteria.Files().BuildTargetPaths();
  // Crossed levels of the options themselves are warned of once, not per target.
  const bool optionsCrossed = request.MaxLevel != 0 && request.MinLevel > request.MaxLevel;
  for (int i = 0; i < targets.Count(); ++i) {
    const TTargetPath& target = targets.Items(i);
    const NamedLocation* by = NamedBy(named, target.Folder());
    if (by == nullptr) continue;
    const std::string_view levels = LevelText(by->typed);
    const std::string what = Quoted(by->typed);
    // "N>DIR" reports levels 1 to N, whatever --min-level says.
    if (request.MinLevel > 1 && !levels.empty() && levels.find('-') == std::string_view::npos) {
      warnings.push_back(Message(
          "{}: the prefix '{}>' reports levels 1 to {}, so --min-level {} does not apply there "
          "(a prefix 'A-B>' sets both levels)",
          what, levels, target.MaxLevel(), minLevelText));
      continue;
    }
    if (!target.Recursive() && target.MinLevel() > 1) {
      warnings.push_back(fmt::format(
          "{} is searched without its subfolders, and the first level reported is {}, so "
          "nothing there is reported",
          what, target.MinLevel()));
      continue;
    }
    if (target.MaxLevel() == 0 || target.MinLevel() <= target.MaxLevel()) continue;
    // A prefix that gives both levels crossed is warned of as it is read.
    const auto dash = levels.find('-');
    const bool prefixGaveBoth =
        dash != std::string_view::npos && dash > 0 && dash + 1 < levels.size();
    const bool fromOptions = target.MinLevel() == request.MinLevel &&
                             target.MaxLevel() == request.MaxLevel && optionsCrossed;
    if (prefixGaveBoth || fromOptions) continue;
    warnings.push_back(fmt::format(
        "{}: the first level reported, {}, is deeper than the deepest level walked, {}, so "
        "nothing there is reported",
        what, target.MinLevel(), target.MaxLevel()));
  }
}

}  // namespace vindrel::cli
