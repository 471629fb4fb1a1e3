// Row and status texts: the engine's texts, with the formats and names of a Qt locale.
#include "ui/RowTexts.h"

#include "engine/ResultTexts.h"

namespace vindrel::ui {

QString LongTimeFormatWithoutZone(const QLocale& Locale) {
  const QString format = Locale.timeFormat(QLocale::LongFormat);
  QString out;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') continue;
    out.append(c);
  }
  return out.simplified();
}

platform::LocaleFormats FormatsOf(const QLocale& Locale) {
  platform::LocaleFormats f;
  f.thousandsSeparator = Locale.groupSeparator().toStdU16String();
  f.decimalSeparator = Locale.decimalPoint().toStdU16String();
  f.shortDate = Locale.dateFormat(QLocale::ShortFormat).toStdU16String();
  f.longTime = LongTimeFormatWithoutZone(Locale).toStdU16String();
  for (int m = 1; m <= 12; ++m) {
    f.shortMonths[m - 1] = Locale.monthName(m, QLocale::ShortFormat).toStdU16String();
    f.longMonths[m - 1] = Locale.monthName(m, QLocale::LongFormat).toStdU16String();
  }
  for (int d = 1; d <= 7; ++d) {  // Qt counts from Monday too
    f.shortDays[d - 1] = Locale.dayName(d, QLocale::ShortFormat).toStdU16String();
    f.longDays[d - 1] = Locale.dayName(d, QLocale::LongFormat).toStdU16String();
  }
  f.am = Locale.amText().toStdU16String();
  f.pm = Locale.pmText().toStdU16String();
  return f;
}

TRowTexts::TRowTexts(const QLocale& Locale)
    : fFormats(FormatsOf(Locale)),
      fDateFormat(QString::fromStdU16String(fFormats.shortDate)),
      fTimeFormat(QString::fromStdU16String(fFormats.longTime)) {}

QString TRowTexts::SizeText(std::uint32_t Attributes, std::int64_t Size) const {
  return QString::fromStdU16String(SizeColumnText(Attributes, Size, fFormats));
}

QString TRowTexts::ModifiedText(platform::TDateTime Modified) const {
  return QString::fromStdU16String(ModifiedColumnText(Modified, fFormats));
}

QString TRowTexts::SummaryText(int Folders, int Files, std::uint32_t ElapsedMs,
                               bool Aborted) const {
  return QString::fromStdU16String(
      vindrel::SummaryText(Folders, Files, ElapsedMs, Aborted, fFormats));
}

}  // namespace vindrel::ui
