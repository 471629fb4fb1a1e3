// The core's plain values in Qt's terms and back: texts, box states, dates and times, the
// locale's formats, remembered values in QSettings and the animation frames as images.
#pragma once

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QString>
#include <QTime>
#include <Qt>
#include <string_view>

#include "platform/LocaleFormats.h"
#include "ui/ControlValues.h"
#include "ui/KeyValues.h"
#include "ui/Keys.h"
#include "ui/ProgressFrames.h"

class QKeyEvent;
class QSettings;

namespace vindrel::ui {

inline QString ToQString(std::u16string_view Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}
inline std::u16string_view View(const QString& Text) {
  return {reinterpret_cast<const char16_t*>(Text.utf16()), static_cast<std::size_t>(Text.size())};
}

Qt::CheckState ToCheckState(TBoxState State);
TBoxState ToBoxState(Qt::CheckState State);
QDate ToQDate(const TPickerDate& Date);
TPickerDate ToPickerDate(const QDate& Date);
QTime ToQTime(const TPickerTime& Time);
TPickerTime ToPickerTime(const QTime& Time);

// The long time format of `Locale` without its time-zone field: file times are local times
// with no zone of their own.
QString LongTimeFormatWithoutZone(const QLocale& Locale);
// The formats and names of a Qt locale in the shape the engine's texts take.
platform::LocaleFormats FormatsOf(const QLocale& Locale);

// A key press in the core's terms.
TKeyPress KeyPressOf(const QKeyEvent& Event);
// The character of an Alt+key press (Shift may be held too) that would type one, a letter in
// upper case: what the window takes as a mnemonic key; 0 for any other key.
char16_t MnemonicKey(const QKeyEvent& Event);

// A frame of the animation as a 32-bit image with its alpha premultiplied.
QImage ToQImage(const TProgressFrame& Frame);

// Remembered values in a QSettings: strings are text; numbers and truth values (as a registry
// or a typed settings file gives them) are numbers; lists, maps and the rest are neither.
class TQtKeyValues : public TKeyValues {
 public:
  explicit TQtKeyValues(QSettings& Settings) : fSettings(Settings) {}
  std::optional<TStoredValue> Value(std::u16string_view Key) const override;
  void SetValue(std::u16string_view Key, std::u16string_view Text) override;
  void Flush() override;

 private:
  QSettings& fSettings;
};

}  // namespace vindrel::ui
