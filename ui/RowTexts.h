// The texts of a result row and of the status bar in the user's formats, as Qt knows them.
#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"

namespace vindrel::ui {

class TRowTexts {
 public:
  // Takes the separators, formats and names of `Locale` once; rows are formatted on demand.
  explicit TRowTexts(const QLocale& Locale = QLocale());

  // "Folder" for an entry with the directory bit, else the size with the user's separators.
  QString SizeText(std::uint32_t Attributes, std::int64_t Size) const;
  // The user's short date, then (unless the time is exactly midnight) a space and the long time.
  QString ModifiedText(platform::TDateTime Modified) const;
  // "%d folder(s) searched and %d file(s) found - %.3f second(s)", three decimals exact, with
  // "Search cancelled - " in front after an abort.
  QString SummaryText(int Folders, int Files, std::uint32_t ElapsedMs, bool Aborted = false) const;

  const QString& DateFormat() const { return fDateFormat; }
  const QString& TimeFormat() const { return fTimeFormat; }

 private:
  platform::LocaleFormats fFormats;
  QString fDateFormat;
  QString fTimeFormat;
};

// The long time format of `Locale` without its time-zone field: file times are local times
// with no zone of their own.
QString LongTimeFormatWithoutZone(const QLocale& Locale);

// The formats and names of a Qt locale in the shape the engine's texts take.
platform::LocaleFormats FormatsOf(const QLocale& Locale);

}  // namespace vindrel::ui
