// Reading the window's remembered values strictly: a value that is missing, of the wrong kind
// or out of range gives the fallback, each value on its own, without a word to the user.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <Qt>

class QSettings;

namespace vindrel::ui {

// "true" or "false" (also 1 or 0).
bool ReadBoolSetting(const QSettings& Settings, const QString& Key, bool Fallback);
// A whole number within Min..Max.
int ReadIntSetting(const QSettings& Settings, const QString& Key, int Min, int Max, int Fallback);
// Any text, the empty one included.
QString ReadTextSetting(const QSettings& Settings, const QString& Key, const QString& Fallback);
// "yyyy-MM-dd".
QDate ReadDateSetting(const QSettings& Settings, const QString& Key, const QDate& Fallback);
// "HH:mm:ss.zzz" (the milliseconds may be left out).
QTime ReadTimeSetting(const QSettings& Settings, const QString& Key, const QTime& Fallback);
// "clear", "grayed" or "ticked".
Qt::CheckState ReadCheckStateSetting(const QSettings& Settings, const QString& Key,
                                     Qt::CheckState Fallback);

// The written forms the readers take back.
QString DateSettingText(const QDate& Date);
QString TimeSettingText(const QTime& Time);
QString CheckStateSettingText(Qt::CheckState State);

}  // namespace vindrel::ui
