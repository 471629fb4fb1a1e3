// The product's name, web address and the titles built from them, kept in one place.
#pragma once

#include <QString>

namespace vindrel::ui {

inline constexpr char kProductName[] = "Vindrel";
inline constexpr char kWebAddress[] = "https://vindrel.example.org";

// What the desktop shows for the program: the product, its maker's address and two spaces.
inline QString ApplicationTitle() {
  return QStringLiteral("%1 || %2  ").arg(QLatin1String(kProductName), QLatin1String(kWebAddress));
}

// The main window's caption: one space after the address.
inline QString WindowCaption() {
  return QStringLiteral("%1 utility || %2 ")
      .arg(QLatin1String(kProductName), QLatin1String(kWebAddress));
}

}  // namespace vindrel::ui
