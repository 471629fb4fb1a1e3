// The product's name, web address and the titles built from them, kept in one place.
#pragma once

#include <string>
#include <string_view>

namespace vindrel::ui {

inline constexpr std::u16string_view kProductName = u"Vindrel";
inline constexpr std::u16string_view kWebAddress = u"https://vindrel.example.org";

// What the desktop shows for the program: the product, its maker's address and two spaces.
inline std::u16string ApplicationTitle() {
  return std::u16string(kProductName) + u" || " + std::u16string(kWebAddress) + u"  ";
}

// The main window's caption: one space after the address.
inline std::u16string WindowCaption() {
  return std::u16string(kProductName) + u" utility || " + std::u16string(kWebAddress) + u" ";
}

}  // namespace vindrel::ui
