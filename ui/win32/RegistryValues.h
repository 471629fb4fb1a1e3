// The window's remembered values where Windows programs keep theirs: a key of the user's part
// of the registry, one subkey per group ("Name/FileName" is value FileName of subkey Name).
#pragma once

#include "ui/win32/Win.h"

#include <string>

#include "ui/KeyValues.h"

namespace vindrel::ui::win32 {

class TRegistryValues : public TKeyValues {
 public:
  // `Path` below `Root`, such as HKEY_CURRENT_USER and L"Software\\Vindrel".
  TRegistryValues(HKEY Root, std::wstring Path);

  std::optional<TStoredValue> Value(std::u16string_view Key) const override;
  // Written at once as text (REG_SZ); a key that cannot be made keeps quiet.
  void SetValue(std::u16string_view Key, std::u16string_view Text) override;

 private:
  // The subkey path and the value name of a key.
  void Split(std::u16string_view Key, std::wstring& Subkey, std::wstring& Name) const;

  HKEY fRoot;
  std::wstring fPath;
};

}  // namespace vindrel::ui::win32
