// The window's font: the system's message font at a monitor's dots per inch, owned.
#pragma once

#include "ui/win32/Win.h"

#include <memory>
#include <type_traits>

namespace vindrel::ui::win32 {

struct FontDeleter {
  void operator()(HFONT Font) const { ::DeleteObject(Font); }
};
using TFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The system's message font, made for `Dpi` (the system gives it at its own scale).
TFont MessageFont(UINT Dpi);

}  // namespace vindrel::ui::win32
