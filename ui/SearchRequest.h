// The search request as plain values taken from the window's pages, and how it is written
// into the search component's criteria.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <Qt>
#include <array>
#include <cstdint>

#include "engine/FindFileW.h"

namespace vindrel::ui {

// One time-stamp bound: a date box with its date and a time box with its time.
struct TTimeBound {
  bool DateTicked = false;
  QDate Date;
  bool TimeTicked = false;
  QTime Time;
};

// The six bounds, in the order their boxes are read.
enum TBoundIndex {
  biCreatedBefore,
  biCreatedAfter,
  biModifiedBefore,
  biModifiedAfter,
  biAccessedBefore,
  biAccessedAfter,
  kBoundCount
};

// The fifteen attribute boxes, in the order they are written into the criteria.
struct TAttributeBox {
  const char* Name;     // the box's object name and the criteria property's name
  const char* Caption;  // the text beside the box
  int Index;            // the attribute's bit number plus one
  Qt::CheckState Initial;
};
inline constexpr std::array<TAttributeBox, 15> kAttributeBoxes{{
    {"Archive", "Archive", aiArchive, Qt::PartiallyChecked},
    {"Readonly", "Readonly", aiReadonly, Qt::PartiallyChecked},
    {"Hidden", "Hidden", aiHidden, Qt::Unchecked},
    {"System", "System", aiSystem, Qt::Unchecked},
    {"Directory", "Directory", aiDirectory, Qt::Unchecked},
    {"Compressed", "Compressed", aiCompressed, Qt::PartiallyChecked},
    {"Encrypted", "Encrypted", aiEncrypted, Qt::PartiallyChecked},
    {"Offline", "Offline", aiOffline, Qt::PartiallyChecked},
    {"ReparsePoint", "Reparse Point", aiReparsePoint, Qt::PartiallyChecked},
    {"SparseFile", "Sparse File", aiSparseFile, Qt::PartiallyChecked},
    {"Temporary", "Temporary", aiTemporary, Qt::PartiallyChecked},
    {"Device", "Device", aiDevice, Qt::PartiallyChecked},
    {"Normal", "Normal", aiNormal, Qt::PartiallyChecked},
    {"Virtual", "Virtual", aiVirtual, Qt::PartiallyChecked},
    {"NotContentIndexed", "Not Content Indexed", aiNotContentIndexed, Qt::PartiallyChecked},
}};

// Everything the window's controls say about the next search.
struct TSearchRequest {
  bool Threaded = true;
  // Name & Location
  QString FileName;
  QString Location;
  bool Subfolders = true;
  QString Phrase;
  bool Negate = false;
  bool WholeWord = false;
  bool CaseSensitive = false;
  // Date & Time
  std::array<TTimeBound, kBoundCount> Bounds{};
  // Size & Attributes
  int SizeMin = 0;
  int SizeMinUnit = 1;
  int SizeMax = 0;
  int SizeMaxUnit = 1;
  std::array<Qt::CheckState, kAttributeBoxes.size()> AttributeStates{};  // as kAttributeBoxes
  // Filters
  QStringList Filters;

  TSearchRequest();
};

// Clear must be off, ticked on, grayed does not matter.
TFileAttributeStatus CheckStateToStatus(Qt::CheckState State);
// The factor of a size unit item: Bytes, KB, MB, GB; 1 for anything else.
std::int64_t SizeUnitFactor(int UnitIndex);
// A spinner position times its unit, in 64-bit arithmetic.
std::int64_t SizeBound(int Position, int UnitIndex);
// A date with no time of day, and a time of day with no date, as date-time values.
platform::TDateTime DateValue(const QDate& Date);
platform::TDateTime TimeValue(const QTime& Time);

// Writes `Threaded` and every criterion of the request into the component, in the order the
// window always uses: files, content, attributes, size, then the time stamps from clear.
void FillCriteria(const TSearchRequest& Request, TFindFileW& FindFile);

}  // namespace vindrel::ui
