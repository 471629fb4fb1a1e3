// Matches whose path the output's code page cannot hold: written as their 8.3 short path, or
// not at all, never with a '?' in a character's place, which a script's `del` would widen to
// other files.
#pragma once

#include <string>

#include "cli/OutputEncoding.h"
#include "engine/SearchComponent.h"

namespace vindrel::cli {

class WritableNames {
 public:
  // With no charset (or one that holds every character) every match is written as it is.
  explicit WritableNames(const OutputCharset* charset);

  // The match as it can be written: `details` itself, the same with its short path, or null
  // when the path has no form that the code page holds. The short form lives until the next
  // call.
  const TFileDetails* Writable(const TFileDetails& details);

 private:
  const OutputCharset* charset_;
  TFileDetails shortForm_;
  std::u16string shortLocation_, shortName_;
};

}  // namespace vindrel::cli
