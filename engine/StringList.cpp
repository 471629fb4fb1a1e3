// The line list used for masks, path lines and filters.
#include "engine/StringList.h"

#include "engine/Persistent.h"

namespace vindrel {

// Keeps the lines in a vector, and each edit calls Changed after the vector is updated, so a
// handler sees the new content.
const std::u16string& TStringList::Strings(int index) const {
  if (index < 0 || index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return lines_[static_cast<std::size_t>(index)];
}

void TStringList::Add(std::u16string_view line) {
  lines_.emplace_back(line);
  Changed();
}

void TStringList::Clear() {
  if (lines_.empty()) return;
  lines_.clear();
  Changed();
}

void TStringList::Assign(const TStringList& other) {
  // Self-assignment skips the copy but still notifies.
  if (&other != this) lines_ = other.lines_;
  Changed();
}

}  // namespace vindrel
