// A search request as plain values, as the window's controls or the command line give it,
// and how it is written into the search component.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AttributeTable.h"
#include "engine/ContentCriteria.h"
#include "platform/DateTime.h"

namespace vindrel {

class TFindFileW;
class TSearchCriteria;

// The six time-stamp bounds, in the order they are set.
enum TBoundIndex {
  biCreatedBefore,
  biCreatedAfter,
  biModifiedBefore,
  biModifiedAfter,
  biAccessedBefore,
  biAccessedAfter,
  kBoundCount
};

struct TSearchRequest {
  bool Threaded = false;
  bool FollowLinks = true;     // walk the folders that links lead to
  bool OneFileSystem = false;  // stay on each location's file system
  // Names and places
  std::u16string FileName;  // masks joined with ';'
  std::u16string Location;  // locations joined with ';'
  std::vector<std::u16string> Paths;
  bool Subfolders = true;
  std::uint16_t MinLevel = 0;
  std::uint16_t MaxLevel = 0;
  std::vector<std::u16string> Filters;
  // Content
  std::u16string Phrase;
  TContentSearchOptions ContentOptions = 0;
  // Metadata: the statuses in kAttributes order; a bound or size of 0 is none.
  std::array<TFileAttributeStatus, kAttributes.size()> Attributes = InitialAttributeStatuses();
  std::array<platform::TDateTime, kBoundCount> Bounds{};
  std::int64_t MinSize = 0;
  std::int64_t MaxSize = 0;
};

// Writes every criterion of the request into `Criteria`, whatever its previous state.
// Needs the character tables (for the phrase).
void FillCriteria(const TSearchRequest& Request, TSearchCriteria& Criteria);
// The same into the component's criteria, and its Threaded, FollowLinks and OneFileSystem
// switches.
void FillCriteria(const TSearchRequest& Request, TFindFileW& FindFile);

}  // namespace vindrel
