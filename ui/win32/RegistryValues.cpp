/*
 * Keeps settings as registry values below one root key, turning a slash-separated key into a
 * subkey path and a value name. Reading and writing share that split, so a value is found again
 * under the key it was written with. No registry handle is held between calls.
 */
#include "ui/win32/RegistryValues.h"

#include <algorithm>
#include <vector>

#include "ui/win32/Text.h"

namespace vindrel::ui::win32 {

TRegistryValues::TRegistryValues(HKEY Root, std::wstring Path)
    : fRoot(Root), fPath(std::move(Path)) {}

// Below path P, the key A/B/C gives subkey P\A\B and name C; a key without a slash names a value
// of P itself.
void TRegistryValues::Split(std::u16string_view Key, std::wstring& Subkey,
                            std::wstring& Name) const {
  Subkey = fPath;
  const std::size_t slash = Key.rfind(u'/');
  if (slash != std::u16string_view::npos) {
    Subkey += L'\\';
    for (char16_t c : Key.substr(0, slash)) Subkey += c == u'/' ? L'\\' : wchar_t(c);
    Key.remove_prefix(slash + 1);
  }
  Name = Wide(Key);
}

std::optional<TStoredValue> TRegistryValues::Value(std::u16string_view Key) const {
  std::wstring subkey, name;
  Split(Key, subkey, name);
  DWORD type = 0, size = 0;
  // This call asks only for the type and size. RRF_NOEXPAND leaves environment variables in a
  // REG_EXPAND_SZ as they were stored.
  if (::RegGetValueW(fRoot, subkey.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr,
                     &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::vector<BYTE> data(size + sizeof(wchar_t));
  // Fails if the value has grown since its size was asked, which counts as no value.
  if (::RegGetValueW(fRoot, subkey.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type,
                     data.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  TStoredValue value;
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    // The size is in bytes and includes the NUL: "ab" comes as 6 bytes, 3 units, and is trimmed to
    // 2.
    std::wstring_view text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.remove_suffix(1);
    value.kind = TStoredValue::Text;
    value.text = Utf16(text);
  } else if (type == REG_DWORD && size == sizeof(DWORD)) {
    DWORD number = 0;
    std::copy_n(data.data(), sizeof number, reinterpret_cast<BYTE*>(&number));
    value.kind = TStoredValue::Number;
    const std::wstring digits = std::to_wstring(number);
    value.text = Utf16(digits);
  }
  // Another registry type yields a default-built value, not the nullopt of a missing one.
  return value;
}

void TRegistryValues::SetValue(std::u16string_view Key, std::u16string_view Text) {
  std::wstring subkey, name;
  Split(Key, subkey, name);
  HKEY key = nullptr;
  // Creates the missing subkeys along the path too.
  if (::RegCreateKeyExW(fRoot, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
    return;
  const std::wstring text = WideString(Text);
  ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
}

}  // namespace vindrel::ui::win32
