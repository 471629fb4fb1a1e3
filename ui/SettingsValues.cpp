// Strict readers of remembered values: each falls back on its own.
#include "ui/SettingsValues.h"

#include <QSettings>
#include <QVariant>
#include <optional>

namespace vindrel::ui {

namespace {

// A value that stands alone as text: strings from a settings file, numbers and truth values
// from a registry. Lists, maps and anything else are nonsense here.
std::optional<QString> Scalar(const QSettings& Settings, const QString& Key) {
  const QVariant value = Settings.value(Key);
  switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
      return value.toString();
    default:
      return std::nullopt;
  }
}

}  // namespace

bool ReadBoolSetting(const QSettings& Settings, const QString& Key, bool Fallback) {
  const std::optional<QString> text = Scalar(Settings, Key);
  if (!text) return Fallback;
  if (*text == QLatin1String("true") || *text == QLatin1String("1")) return true;
  if (*text == QLatin1String("false") || *text == QLatin1String("0")) return false;
  return Fallback;
}

int ReadIntSetting(const QSettings& Settings, const QString& Key, int Min, int Max, int Fallback) {
  const std::optional<QString> text = Scalar(Settings, Key);
  if (!text) return Fallback;
  bool ok = false;
  const int value = text->trimmed().toInt(&ok, 10);
  return ok && value >= Min && value <= Max ? value : Fallback;
}

QString ReadTextSetting(const QSettings& Settings, const QString& Key, const QString& Fallback) {
  const QVariant value = Settings.value(Key);
  return value.typeId() == QMetaType::QString ? value.toString() : Fallback;
}

QDate ReadDateSetting(const QSettings& Settings, const QString& Key, const QDate& Fallback) {
  const std::optional<QString> text = Scalar(Settings, Key);
  if (!text) return Fallback;
  const QDate date = QDate::fromString(*text, QStringLiteral("yyyy-MM-dd"));
  return date.isValid() ? date : Fallback;
}

QTime ReadTimeSetting(const QSettings& Settings, const QString& Key, const QTime& Fallback) {
  const std::optional<QString> text = Scalar(Settings, Key);
  if (!text) return Fallback;
  QTime time = QTime::fromString(*text, QStringLiteral("HH:mm:ss.zzz"));
  if (!time.isValid()) time = QTime::fromString(*text, QStringLiteral("HH:mm:ss"));
  return time.isValid() ? time : Fallback;
}

Qt::CheckState ReadCheckStateSetting(const QSettings& Settings, const QString& Key,
                                     Qt::CheckState Fallback) {
  const std::optional<QString> text = Scalar(Settings, Key);
  if (!text) return Fallback;
  for (const Qt::CheckState state : {Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked})
    if (*text == CheckStateSettingText(state)) return state;
  return Fallback;
}

QString DateSettingText(const QDate& Date) {
  return Date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString TimeSettingText(const QTime& Time) {
  return Time.toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString CheckStateSettingText(Qt::CheckState State) {
  switch (State) {
    case Qt::Unchecked:
      return QStringLiteral("clear");
    case Qt::PartiallyChecked:
      return QStringLiteral("grayed");
    case Qt::Checked:
      return QStringLiteral("ticked");
  }
  return {};
}

}  // namespace vindrel::ui
