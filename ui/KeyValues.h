// Where the window remembers its values: a small key/value store that each skin backs with
// its system's own place (a settings file, the registry).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vindrel::ui {

// A stored value as the store holds it: text, a number (a registry DWORD, a settings file's
// typed number or truth value), or something else that no reader takes.
struct TStoredValue {
  enum Kind { Text, Number, Other };
  Kind kind = Other;
  std::u16string text;  // the value written as text; empty for Other
};

class TKeyValues {
 public:
  virtual ~TKeyValues() = default;
  // The value under a key such as "Name/FileName"; nothing when there is none.
  virtual std::optional<TStoredValue> Value(std::u16string_view Key) const = 0;
  // Stores a value as text (the readers take back what the writers of SettingsValues give).
  virtual void SetValue(std::u16string_view Key, std::u16string_view Text) = 0;
  // Writes what was set to where it lasts; a store that cannot be written keeps quiet: the next
  // start shows the defaults.
  virtual void Flush() {}
};

}  // namespace vindrel::ui
