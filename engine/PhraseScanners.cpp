// Phrase scanners.
#include "engine/PhraseScanners.h"

#include <stdexcept>

namespace vindrel {

bool FileContainsPhrase(platform::FileSystem&, std::u16string_view, const TStringVariants&,
                        TContentSearchOptions) {
  throw std::logic_error("content scanning is not built yet");
}

}  // namespace vindrel
