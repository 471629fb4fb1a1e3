// Choosing the form of a match's path that the output's code page holds.
#include "cli/WritableNames.h"

#include "platform/Paths.h"
#include "platform/ShortPath.h"

namespace vindrel::cli {

WritableNames::WritableNames(const OutputCharset* charset)
    : charset_(charset != nullptr && charset->Lossy() ? charset : nullptr) {}

const TFileDetails* WritableNames::Writable(const TFileDetails& details) {
  if (charset_ == nullptr || (charset_->Holds(details.Location) && charset_->Holds(details.Name)))
    return &details;
  std::u16string path(details.Location);
  path += details.Name;
  const auto shortPath = platform::ShortPath(path);
  if (!shortPath || !charset_->Holds(*shortPath)) return nullptr;
  // The folder keeps its delimiter: the name is what follows the last one.
  const std::size_t cut = shortPath->find_last_of(platform::PathSeparators);
  if (cut == std::u16string::npos) return nullptr;
  shortLocation_.assign(*shortPath, 0, cut + 1);
  shortName_.assign(*shortPath, cut + 1);
  shortForm_ = details;
  shortForm_.Location = shortLocation_;
  shortForm_.Name = shortName_;
  return &shortForm_;
}

}  // namespace vindrel::cli
