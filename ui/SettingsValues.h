// Reading the window's remembered values strictly: a value that is missing, of the wrong kind
// or out of range gives the fallback, each value on its own, without a word to the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/ControlValues.h"
#include "ui/KeyValues.h"

namespace vindrel::ui {

// "true" or "false" (also 1 or 0).
bool ReadBoolSetting(const TKeyValues& Store, std::u16string_view Key, bool Fallback);
// A whole number within Min..Max.
int ReadIntSetting(const TKeyValues& Store, std::u16string_view Key, int Min, int Max,
                   int Fallback);
// Any text, the empty one included; numbers are not text.
std::u16string ReadTextSetting(const TKeyValues& Store, std::u16string_view Key,
                               std::u16string_view Fallback);
// "yyyy-MM-dd"; nothing when missing or unreadable.
std::optional<TPickerDate> ReadDateSetting(const TKeyValues& Store, std::u16string_view Key);
// "HH:mm:ss.zzz" (the milliseconds may be left out); nothing when missing or unreadable.
std::optional<TPickerTime> ReadTimeSetting(const TKeyValues& Store, std::u16string_view Key);
// "clear", "grayed" or "ticked".
TBoxState ReadBoxStateSetting(const TKeyValues& Store, std::u16string_view Key, TBoxState Fallback);

// The written forms the readers take back.
std::u16string BoolSettingText(bool Value);
std::u16string IntSettingText(int Value);
std::u16string DateSettingText(const TPickerDate& Date);
std::u16string TimeSettingText(const TPickerTime& Time);
std::u16string BoxStateSettingText(TBoxState State);

}  // namespace vindrel::ui
