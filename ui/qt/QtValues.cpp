// Conversions between the core's values and Qt's.
#include "ui/qt/QtValues.h"

#include <QKeyEvent>
#include <QSettings>
#include <QVariant>

namespace vindrel::ui {

// Translates values between the core's plain types and Qt's: box states, dates, times, locale
// formats, key events, animation frames and stored settings. The conversions are free functions
// that keep no state between calls. FormatsOf gathers a locale's texts and gets its time pattern
// through LongTimeFormatWithoutZone. TQtKeyValues works on a QSettings held by reference, so that
// object must outlive it.
Qt::CheckState ToCheckState(TBoxState State) {
  switch (State) {
    case TBoxState::Clear:
      return Qt::Unchecked;
    case TBoxState::Ticked:
      return Qt::Checked;
    case TBoxState::Grayed:
      return Qt::PartiallyChecked;
  }
  // Reached only by a value outside the enumerators, which then shows as grayed. With no default
  // case, a compiler can warn when an enumerator is added but not handled.
  return Qt::PartiallyChecked;
}

TBoxState ToBoxState(Qt::CheckState State) {
  switch (State) {
    case Qt::Unchecked:
      return TBoxState::Clear;
    case Qt::Checked:
      return TBoxState::Ticked;
    case Qt::PartiallyChecked:
      return TBoxState::Grayed;
  }
  return TBoxState::Grayed;
}

// A day that does not exist, such as 31 February, gives an invalid QDate rather than rolling into
// March.
QDate ToQDate(const TPickerDate& Date) {
  return QDate(Date.year, Date.month, Date.day);
}

// An invalid QDate comes out as year 0, month 0, day 0.
TPickerDate ToPickerDate(const QDate& Date) {
  return {Date.year(), Date.month(), Date.day()};
}

QTime ToQTime(const TPickerTime& Time) {
  return QTime(Time.hour, Time.minute, Time.second, Time.millisecond);
}

// An invalid QTime comes out with -1 in all four fields, unlike the zeros of an invalid date.
TPickerTime ToPickerTime(const QTime& Time) {
  return {Time.hour(), Time.minute(), Time.second(), Time.msec()};
}

QString LongTimeFormatWithoutZone(const QLocale& Locale) {
  const QString format = Locale.timeFormat(QLocale::LongFormat);
  QString out;
  bool quoted = false;
  for (const QChar c : format) {
    // The quote itself is kept, since the result is still a format pattern. A doubled quote flips
    // the flag twice and leaves it as it was.
    if (c == u'\'') quoted = !quoted;
    // Outside quotes t is the zone field; inside them it is a literal letter and must stay.
    if (!quoted && c == u't') continue;
    out.append(c);
  }
  // Dropping the zone leaves its space behind: "HH:mm:ss t" becomes "HH:mm:ss " and is trimmed
  // here to "HH:mm:ss".
  return out.simplified();
}

platform::LocaleFormats FormatsOf(const QLocale& Locale) {
  platform::LocaleFormats f;
  f.thousandsSeparator = Locale.groupSeparator().toStdU16String();
  f.decimalSeparator = Locale.decimalPoint().toStdU16String();
  f.shortDate = Locale.dateFormat(QLocale::ShortFormat).toStdU16String();
  f.longTime = LongTimeFormatWithoutZone(Locale).toStdU16String();
  // Qt numbers months from 1 and the arrays start at 0, so January (m = 1) goes to index 0.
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

// A key not listed leaves k.key at its default, but the modifiers are still filled in.
TKeyPress KeyPressOf(const QKeyEvent& Event) {
  TKeyPress k;
  switch (Event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      k.key = TKey::Enter;
      break;
    case Qt::Key_Home:
      k.key = TKey::Home;
      break;
    case Qt::Key_End:
      k.key = TKey::End;
      break;
    case Qt::Key_Tab:
      k.key = TKey::Tab;
      break;
    case Qt::Key_Backtab:  // Shift+Tab as Qt reports it
      k.key = TKey::Tab;
      k.shift = true;
      break;
    case Qt::Key_PageUp:
      k.key = TKey::PageUp;
      break;
    case Qt::Key_PageDown:
      k.key = TKey::PageDown;
      break;
    case Qt::Key_Down:
      k.key = TKey::Down;
      break;
    case Qt::Key_F4:
      k.key = TKey::F4;
      break;
    case Qt::Key_F10:
      k.key = TKey::F10;
      break;
    case Qt::Key_Menu:
      k.key = TKey::Menu;
      break;
    default:
      break;
  }
  const Qt::KeyboardModifiers m = Event.modifiers();
  k.ctrl = m & Qt::ControlModifier;
  // Keeps the shift set for Key_Backtab even if the event's own modifiers lack it.
  k.shift = k.shift || (m & Qt::ShiftModifier);
  k.alt = m & Qt::AltModifier;
  return k;
}

char16_t MnemonicKey(const QKeyEvent& Event) {
  // Shift and the keypad flag are masked out, so Alt+Shift+F passes, while Ctrl+Alt+F still
  // differs from plain Alt and gives 0.
  const Qt::KeyboardModifiers held = Event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (held != Qt::AltModifier) return 0;
  // By the key rather than its text, which Shift and the layout's Alt level change.
  if (Event.key() >= Qt::Key_A && Event.key() <= Qt::Key_Z)
    return static_cast<char16_t>(u'A' + (Event.key() - Qt::Key_A));
  // Digits, punctuation and letters beyond A to Z are taken from the text. A character needing two
  // UTF-16 units fails the size test and gives 0.
  const QString text = Event.text();
  if (text.size() == 1 && text.at(0).isPrint()) return text.at(0).toUpper().unicode();
  return 0;
}

QImage ToQImage(const TProgressFrame& Frame) {
  QImage image(Frame.width, Frame.height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < Frame.height; ++y) {
    // Each row is fetched by scanLine, and the pixels are copied unchanged, so Frame.Pixel must
    // already give premultiplied ARGB.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < Frame.width; ++x) line[x] = Frame.Pixel(x, y);
  }
  return image;
}

// A missing key gives nullopt, while a key holding a list or map gives a default TStoredValue, so
// callers can tell the two apart.
std::optional<TStoredValue> TQtKeyValues::Value(std::u16string_view Key) const {
  const QVariant value = fSettings.value(ToQString(Key));
  if (!value.isValid()) return std::nullopt;
  switch (value.typeId()) {
    case QMetaType::QString:
      return TStoredValue{TStoredValue::Text, value.toString().toStdU16String()};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
      // A Bool becomes "true" or "false" here, so the text of a Number is not always digits.
      return TStoredValue{TStoredValue::Number, value.toString().toStdU16String()};
    default:
      return TStoredValue{};
  }
}

// Stored as a string whatever it holds, so "5" is not written as an integer.
void TQtKeyValues::SetValue(std::u16string_view Key, std::u16string_view Text) {
  fSettings.setValue(ToQString(Key), ToQString(Text));
}

void TQtKeyValues::Flush() {
  fSettings.sync();
}

}  // namespace vindrel::ui
