// Criteria that together select nothing, found once the values are read: each gets a warning,
// and the search runs as asked.
#pragma once

#include <string>
#include <vector>

#include "cli/Locations.h"
#include "engine/FindFileW.h"

namespace vindrel::cli {

// Looks at the target folders the request makes (levels and recursion of each, after every
// prefix) and at --empty beside a size bound. `empty` is --empty; `minLevelText` and
// `minSizeText` are the values as typed, for the messages (empty when not given). Appends one
// sentence per finding to `warnings`.
void WarnOfEmptySelections(const TSearchRequest& request, const std::vector<NamedLocation>& named,
                           bool empty, const std::string& minLevelText,
                           const std::string& minSizeText, std::vector<std::string>& warnings);

}  // namespace vindrel::cli
