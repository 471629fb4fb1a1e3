// Writing a search request into the criteria, the same way for both front ends.
#include "engine/SearchRequest.h"

#include "engine/SearchComponent.h"
#include "engine/SearchCriteria.h"

namespace vindrel {

namespace {

// Copies a plain request into the live criteria through their setters, group by group: names and
// places, content, attributes, sizes, times. The component overload sets its own switches and then
// hands its criteria to the first overload, so both routes share one mapping.
TStringList ToList(const std::vector<std::u16string>& lines) {
  TStringList list;
  for (const auto& line : lines) list.Add(line);
  return list;
}

}  // namespace

void FillCriteria(const TSearchRequest& Request, TSearchCriteria& Criteria) {
  TFileCriteria& files = Criteria.Files();
  files.SetFileName(Request.FileName);
  files.SetLocation(Request.Location);
  // The temporary list has no change handler, so its Add calls notify nobody and the setter
  // receives all the lines at once.
  files.SetPaths(ToList(Request.Paths));
  files.SetSubfolders(Request.Subfolders);
  files.SetMinLevel(Request.MinLevel);
  files.SetMaxLevel(Request.MaxLevel);
  files.SetFilters(ToList(Request.Filters));

  TContentCriteria& content = Criteria.Content();
  content.SetPhrase(Request.Phrase);
  content.SetOptions(Request.ContentOptions);

  TAttributesCriteria& attributes = Criteria.Attributes();
  // Slot i of the request belongs to row i of kAttributes, and the row's own Index is what the
  // setter gets, so the two numberings may differ.
  for (std::size_t i = 0; i < kAttributes.size(); ++i)
    attributes.SetAttributeStatus(kAttributes[i].Index, Request.Attributes[i]);

  Criteria.Size().SetMin(Request.MinSize);
  Criteria.Size().SetMax(Request.MaxSize);

  TDateTimeCriteria& times = Criteria.TimeStamp();
  // Drops the old bounds first, so none of them is still in place while the six new ones go in one
  // at a time.
  times.Clear();
  times.SetCreatedBefore(Request.Bounds[biCreatedBefore]);
  times.SetCreatedAfter(Request.Bounds[biCreatedAfter]);
  times.SetModifiedBefore(Request.Bounds[biModifiedBefore]);
  times.SetModifiedAfter(Request.Bounds[biModifiedAfter]);
  times.SetAccessedBefore(Request.Bounds[biAccessedBefore]);
  times.SetAccessedAfter(Request.Bounds[biAccessedAfter]);
}

void FillCriteria(const TSearchRequest& Request, TFindFileW& FindFile) {
  FindFile.SetThreaded(Request.Threaded);
  FindFile.SetFollowLinks(Request.FollowLinks);
  FindFile.SetOneFileSystem(Request.OneFileSystem);
  FillCriteria(Request, FindFile.Criteria());
}

}  // namespace vindrel
