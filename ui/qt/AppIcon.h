// The program's icon, drawn rather than shipped so that every size is sharp.
#pragma once

#include <QIcon>
#include <QImage>

namespace vindrel::ui {

// A magnifying glass over a page, `Size` pixels square.
QImage DrawAppIcon(int Size);
QIcon AppIcon();

}  // namespace vindrel::ui
