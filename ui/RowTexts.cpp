// Row and status texts: sizes through SizeToText, times through the locale's formats.
#include "ui/RowTexts.h"

#include <QDate>
#include <QTime>

#include "engine/SizeText.h"
#include "platform/FindData.h"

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

TRowTexts::TRowTexts(const QLocale& Locale)
    : fLocale(Locale),
      fThousands(Locale.groupSeparator().toStdU16String()),
      fDecimal(Locale.decimalPoint().toStdU16String()),
      fDateFormat(Locale.dateFormat(QLocale::ShortFormat)),
      fTimeFormat(LongTimeFormatWithoutZone(Locale)) {}

QString TRowTexts::SizeText(std::uint32_t Attributes, std::int64_t Size) const {
  if (Attributes & platform::FILE_ATTRIBUTE_DIRECTORY) return QStringLiteral("Folder");
  return QString::fromStdU16String(SizeToText(Size, fThousands, fDecimal));
}

QString TRowTexts::ModifiedText(platform::TDateTime Modified) const {
  const platform::DateTimeParts p = platform::DecodeDateTime(Modified);
  QString text = fLocale.toString(QDate(p.year, p.month, p.day), fDateFormat);
  if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.millisecond != 0) {
    text += u' ';
    text += fLocale.toString(QTime(p.hour, p.minute, p.second, p.millisecond), fTimeFormat);
  }
  return text;
}

QString TRowTexts::SummaryText(int Folders, int Files, std::uint32_t ElapsedMs) const {
  const QString seconds = QString::number(ElapsedMs / 1000) + QString::fromStdU16String(fDecimal) +
                          QStringLiteral("%1").arg(ElapsedMs % 1000, 3, 10, QLatin1Char('0'));
  return QStringLiteral("%1 folder(s) searched and %2 file(s) found - %3 second(s)")
      .arg(Folders)
      .arg(Files)
      .arg(seconds);
}

}  // namespace vindrel::ui
