// A key/value store in memory, for the core's tests of remembered values.
#pragma once

#include <map>
#include <string>

#include "ui/KeyValues.h"

namespace vindrel::test {

// Maps each key to a stored text and its kind, copying both on the way in. A test seeds it through
// Put with a kind of its choice, passes it as a TKeyValues, and then reads back through Value or
// the public map.
class TMapKeyValues : public ui::TKeyValues {
 public:
  std::optional<ui::TStoredValue> Value(std::u16string_view Key) const override {
    const auto it = values.find(std::u16string(Key));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void SetValue(std::u16string_view Key, std::u16string_view Text) override {
    // Replaces the kind along with the text, so a key seeded through Put as another kind becomes
    // Text.
    values[std::u16string(Key)] = {ui::TStoredValue::Text, std::u16string(Text)};
  }
  void Put(std::u16string_view Key, std::u16string_view Text,
           ui::TStoredValue::Kind Kind = ui::TStoredValue::Text) {
    values[std::u16string(Key)] = {Kind, std::u16string(Text)};
  }

  std::map<std::u16string, ui::TStoredValue> values;
};

}  // namespace vindrel::test
