// The request from the form: control values into the component's criteria.
#include "ui/SearchRequest.h"

namespace vindrel::ui {

TSearchRequest::TSearchRequest() {
  for (std::size_t i = 0; i < kAttributeBoxes.size(); ++i) AttributeStates[i] = kAttributeBoxes[i].Initial;
}

TFileAttributeStatus CheckStateToStatus(Qt::CheckState State) {
  switch (State) {
    case Qt::Unchecked:
      return fsUnset;
    case Qt::Checked:
      return fsSet;
    case Qt::PartiallyChecked:
      return fsIgnore;
  }
  // Reached only by a value outside the three enumerators; it then places no condition on the
  // attribute.
  return fsIgnore;
}

std::int64_t SizeUnitFactor(int UnitIndex) {
  switch (UnitIndex) {
    case 1:
      return 1024;
    case 2:
      return 1024 * 1024;
    case 3:
      return std::int64_t{1024} * 1024 * 1024;
    default:
      return 1;
  }
}

// Position 3 with unit 3 (GB) gives 3221225472, more than a 32-bit int holds; position 5 with unit
// 2 (MB) gives 5242880.
std::int64_t SizeBound(int Position, int UnitIndex) {
  return static_cast<std::int64_t>(Position) * SizeUnitFactor(UnitIndex);
}

platform::TDateTime DateValue(const QDate& Date) {
  platform::DateTimeParts parts;
  parts.year = Date.year();
  parts.month = Date.month();
  parts.day = Date.day();
  return platform::EncodeDateTime(parts);
}

// The result lies on day zero of the date-time count, so adding it to a DateValue moves that date
// to this time of day.
platform::TDateTime TimeValue(const QTime& Time) {
  platform::DateTimeParts parts;  // 30 December 1899: the day date-time values count from
  parts.hour = Time.hour();
  parts.minute = Time.minute();
  parts.second = Time.second();
  parts.millisecond = Time.msec();
  return platform::EncodeDateTime(parts);
}

// Writes into the component's own criteria through references, so each call must set or clear
// everything that an earlier search may have left. An unticked box or empty field is therefore
// written too, except for the time stamps, which are cleared first and then set only where ticked.
void FillCriteria(const TSearchRequest& Request, TFindFileW& FindFile) {
  FindFile.SetThreaded(Request.Threaded);
  TSearchCriteria& criteria = FindFile.Criteria();

  TFileCriteria& files = criteria.Files();
  files.SetFileName(Request.FileName.toStdU16String());
  files.SetLocation(Request.Location.toStdU16String());
  files.SetSubfolders(Request.Subfolders);
  // The list is built anew and handed over whole, so filters of an earlier request are not added
  // to.
  TStringList filters;
  for (const QString& line : Request.Filters) filters.Add(line.toStdU16String());
  files.SetFilters(filters);

  TContentCriteria& content = criteria.Content();
  content.SetPhrase(Request.Phrase.toStdU16String());
  TContentSearchOptions options = 0;
  if (Request.CaseSensitive) options |= csoCaseSensitive;
  if (Request.WholeWord) options |= csoWholeWord;
  if (Request.Negate) options |= csoNegate;
  content.SetOptions(options);

  TAttributesCriteria& attributes = criteria.Attributes();
  // One index serves both arrays, so AttributeStates must keep the order of kAttributeBoxes.
  for (std::size_t i = 0; i < kAttributeBoxes.size(); ++i)
    attributes.SetAttributeStatus(kAttributeBoxes[i].Index,
                                  CheckStateToStatus(Request.AttributeStates[i]));

  TSizeCriteria& size = criteria.Size();
  size.SetMin(SizeBound(Request.SizeMin, Request.SizeMinUnit));
  size.SetMax(SizeBound(Request.SizeMax, Request.SizeMaxUnit));

  TDateTimeCriteria& times = criteria.TimeStamp();
  // Must come before the loop: a ticked time is added to the bound's present value, so a bound
  // left from the last search would be shifted instead of replaced.
  times.Clear();
  using Setter = void (TDateTimeCriteria::*)(platform::TDateTime);
  using Getter = platform::TDateTime (TDateTimeCriteria::*)() const;
  // The pairs must follow TBoundIndex, since Bounds is read with the same index; a swapped pair
  // would still compile and put a date on the wrong bound.
  static constexpr std::array<std::pair<Getter, Setter>, kBoundCount> kBounds{{
      {&TDateTimeCriteria::CreatedBefore, &TDateTimeCriteria::SetCreatedBefore},
      {&TDateTimeCriteria::CreatedAfter, &TDateTimeCriteria::SetCreatedAfter},
      {&TDateTimeCriteria::ModifiedBefore, &TDateTimeCriteria::SetModifiedBefore},
      {&TDateTimeCriteria::ModifiedAfter, &TDateTimeCriteria::SetModifiedAfter},
      {&TDateTimeCriteria::AccessedBefore, &TDateTimeCriteria::SetAccessedBefore},
      {&TDateTimeCriteria::AccessedAfter, &TDateTimeCriteria::SetAccessedAfter},
  }};
  for (std::size_t i = 0; i < kBoundCount; ++i) {
    const TTimeBound& bound = Request.Bounds[i];
    const auto [get, set] = kBounds[i];
    if (bound.DateTicked) (times.*set)(DateValue(bound.Date));
    // Runs after the date is set, so with both boxes ticked the bound becomes that date at that
    // time. With only the time ticked, it is added to what Clear() left.
    if (bound.TimeTicked) (times.*set)((times.*get)() + TimeValue(bound.Time));
  }
}

}  // namespace vindrel::ui
