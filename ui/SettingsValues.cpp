// Strict readers of remembered values: each falls back on its own.
#include "ui/SettingsValues.h"

#include <charconv>
#include <string>

#include "ui/Decimal.h"

namespace vindrel::ui {

namespace {

// A value that stands alone as text or number; anything else is nonsense here.
std::optional<std::u16string> Scalar(const TKeyValues& Store, std::u16string_view Key) {
  std::optional<TStoredValue> value = Store.Value(Key);
  // A missing value and one of kind Other end the same way, so callers need a single check before
  // they use their fallback.
  if (!value || value->kind == TStoredValue::Other) return std::nullopt;
  return std::move(value->text);
}

// The digits of a field of fixed width; -1 when any unit is not a digit.
int Digits(std::u16string_view Text) {
  // Leading zeros are harmless, "04" gives 4, and an empty view gives 0. The callers here pass at
  // most four units, so the int cannot overflow.
  int value = 0;
  for (const char16_t c : Text) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// Fills digits from the right over a run of zeros: Padded(7, 2) starts as "00" and ends as "07".
// Value must lie within 0 and what Width digits can hold, since the result is exactly Width units
// long.
std::u16string Padded(int Value, int Width) {
  std::u16string text(static_cast<std::size_t>(Width), u'0');
  for (int i = Width - 1; i >= 0 && Value > 0; --i, Value /= 10)
    text[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + Value % 10);
  return text;
}

// The result is a view into the caller's text, which must outlive it. Spaces and tabs are dropped
// at both ends, not inside.
std::u16string_view Trimmed(std::u16string_view Text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!Text.empty() && blank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && blank(Text.back())) Text.remove_suffix(1);
  return Text;
}

}  // namespace

bool ReadBoolSetting(const TKeyValues& Store, std::u16string_view Key, bool Fallback) {
  const std::optional<std::u16string> text = Scalar(Store, Key);
  if (!text) return Fallback;
  // The match is exact, with no trimming or case folding: "True" or " true" gives Fallback.
  if (*text == u"true" || *text == u"1") return true;
  if (*text == u"false" || *text == u"0") return false;
  return Fallback;
}

int ReadIntSetting(const TKeyValues& Store, std::u16string_view Key, int Min, int Max,
                   int Fallback) {
  const std::optional<std::u16string> text = Scalar(Store, Key);
  if (!text) return Fallback;
  const std::u16string_view digits = Trimmed(*text);
  // Eleven units is the length of "-2147483648", the longest int written without padding.
  if (digits.empty() || digits.size() > 11) return Fallback;
  std::string narrow;
  for (const char16_t c : digits) {
    // Tested before the cast, because narrowing could turn a foreign unit into a digit: U+0131
    // would lose its high byte and become '1'.
    if (c > 0x7F) return Fallback;
    narrow += static_cast<char>(c);
  }
  // std::from_chars takes a minus sign but not a plus. A lone "+" becomes empty here and then
  // fails in the conversion.
  if (narrow[0] == '+') narrow.erase(0, 1);
  int value = 0;
  const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  // The end check refuses a number with a tail: "12abc" converts to 12 but stops at 'a'. A number
  // too large for an int comes back as an error.
  if (error != std::errc() || end != narrow.data() + narrow.size()) return Fallback;
  // A number out of range is not clamped: with bounds 0 to 3, a stored 7 gives Fallback, not 3.
  return value >= Min && value <= Max ? value : Fallback;
}

std::u16string ReadTextSetting(const TKeyValues& Store, std::u16string_view Key,
                               std::u16string_view Fallback) {
  // Scalar is bypassed because it would also let through values that are not of kind Text.
  std::optional<TStoredValue> value = Store.Value(Key);
  if (!value || value->kind != TStoredValue::Text) return std::u16string(Fallback);
  return std::move(value->text);
}

std::optional<TPickerDate> ReadDateSetting(const TKeyValues& Store, std::u16string_view Key) {
  const std::optional<std::u16string> text = Scalar(Store, Key);
  // The length test comes first, so that positions 4 and 7 exist when they are read.
  if (!text || text->size() != 10 || (*text)[4] != u'-' || (*text)[7] != u'-') return std::nullopt;
  const std::u16string_view t = *text;
  // "2024-03-09" gives 2024, 3 and 9. A field with a non-digit arrives as -1 and is left to
  // IsValidDate.
  const TPickerDate date{Digits(t.substr(0, 4)), Digits(t.substr(5, 2)), Digits(t.substr(8, 2))};
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

std::optional<TPickerTime> ReadTimeSetting(const TKeyValues& Store, std::u16string_view Key) {
  const std::optional<std::u16string> text = Scalar(Store, Key);
  if (!text || (text->size() != 8 && text->size() != 12)) return std::nullopt;
  const std::u16string_view t = *text;
  // Position 8 exists only in the twelve-unit form, hence the size test before it.
  if (t[2] != u':' || t[5] != u':' || (t.size() == 12 && t[8] != u'.')) return std::nullopt;
  // "07:05:09.250" gives 7, 5, 9 and 250; "07:05:09" gives 0 milliseconds.
  const TPickerTime time{Digits(t.substr(0, 2)), Digits(t.substr(3, 2)), Digits(t.substr(6, 2)),
                         t.size() == 12 ? Digits(t.substr(9, 3)) : 0};
  if (!IsValidTime(time)) return std::nullopt;
  return time;
}

TBoxState ReadBoxStateSetting(const TKeyValues& Store, std::u16string_view Key,
                              TBoxState Fallback) {
  const std::optional<std::u16string> text = Scalar(Store, Key);
  if (!text) return Fallback;
  // Comparing with the writer's own words keeps reading and writing in step when a word changes.
  for (const TBoxState state : {TBoxState::Clear, TBoxState::Grayed, TBoxState::Ticked})
    if (*text == BoxStateSettingText(state)) return state;
  return Fallback;
}

std::u16string BoolSettingText(bool Value) {
  return Value ? u"true" : u"false";
}

std::u16string IntSettingText(int Value) {
  return Decimal(Value);
}

std::u16string DateSettingText(const TPickerDate& Date) {
  // The fixed widths add up to the ten units that ReadDateSetting insists on.
  return Padded(Date.year, 4) + u'-' + Padded(Date.month, 2) + u'-' + Padded(Date.day, 2);
}

std::u16string TimeSettingText(const TPickerTime& Time) {
  return Padded(Time.hour, 2) + u':' + Padded(Time.minute, 2) + u':' + Padded(Time.second, 2) +
         u'.' + Padded(Time.millisecond, 3);
}

std::u16string BoxStateSettingText(TBoxState State) {
  switch (State) {
    case TBoxState::Clear:
      return u"clear";
    case TBoxState::Grayed:
      return u"grayed";
    case TBoxState::Ticked:
      return u"ticked";
  }
  return {};
}

}  // namespace vindrel::ui
