// The criteria aggregate and the order in which it consults its members.
#include "engine/SearchCriteria.h"

#include "platform/FileEnumeration.h"

namespace vindrel {

// Holds five criteria objects, created together here and kept until the destructor, so the other
// methods dereference them without a null check. Matches runs the tests that need just the find
// data before it builds a path and lets the content test open the file. LookupBits tells which
// attribute bits that run will need.
TSearchCriteria::TSearchCriteria()
    : fFiles(std::make_unique<TFileCriteria>()),
      fAttributes(std::make_unique<TAttributesCriteria>()),
      fTimeStamp(std::make_unique<TDateTimeCriteria>()),
      fSize(std::make_unique<TSizeCriteria>()),
      fContent(std::make_unique<TContentCriteria>()) {}

TSearchCriteria::~TSearchCriteria() {
  fFiles.reset();
  fAttributes.reset();
  fTimeStamp.reset();
  fSize.reset();
  fContent.reset();
}

void TSearchCriteria::Assign(const TPersistent* Source) {
  // Null or a source of another type goes to the base class. Otherwise the values are copied into
  // the existing members, so references handed out earlier stay valid.
  const auto* source = dynamic_cast<const TSearchCriteria*>(Source);
  if (source == nullptr) return TPersistent::Assign(Source);
  fFiles->Assign(*source->fFiles);
  fAttributes->Assign(*source->fAttributes);
  fTimeStamp->Assign(*source->fTimeStamp);
  fSize->Assign(*source->fSize);
  fContent->Assign(*source->fContent);
}

void TSearchCriteria::Clear() {
  fFiles->Clear();
  fAttributes->Clear();
  fTimeStamp->Clear();
  fSize->Clear();
  fContent->Clear();
}

std::uint32_t TSearchCriteria::LookupBits() const {
  if (fSize->AnyBound() || fTimeStamp->AnyBound() || !fContent->Phrase().empty())
    return platform::kEveryAttribute;
  return fAttributes->TestedBits();
}

bool TSearchCriteria::Matches(std::u16string_view Folder, const platform::FindData& Entry,
                              platform::FileSystem& Files, const std::atomic<bool>* Stop,
                              int* ReadError, const std::function<void()>* Pulse) const {
  if (!fAttributes->Matches(Entry.dwFileAttributes)) return false;
  if (!fSize->Matches(Entry.Size())) return false;
  if (!fTimeStamp->Matches(Entry.ftCreationTime, Entry.ftLastWriteTime, Entry.ftLastAccessTime))
    return false;
  std::u16string_view name = Entry.cFileName;
  if (const auto nul = name.find(u'\0'); nul != std::u16string_view::npos)
    name = name.substr(0, nul);
  if (name.size() > platform::MAX_PATH) name = name.substr(0, platform::MAX_PATH);
  if (!fFiles->Matches(Folder, name)) return false;
  // Without a phrase the entry is accepted here, with no path built and ReadError left untouched.
  if (fContent->Phrase().empty()) return true;
  // Folder must already end in a separator, since none is added. This const method writes to a
  // shared buffer, so one object cannot serve concurrent Matches calls.
  fFullPath.assign(Folder);
  fFullPath.append(name);
  return fContent->Matches(fFullPath, Files, TReadLimits{Entry.Size(), Stop, Pulse}, ReadError);
}

}  // namespace vindrel
