// Copy Path: the selected paths on the clipboard as text and as a file list at once, so that
// an editor pastes the text and the file browser pastes the files.
#pragma once

#include "ui/win32/PathData.h"

namespace vindrel::ui::win32 {

// Replaces the clipboard's contents with CF_UNICODETEXT and CF_HDROP of `Paths`. False, with
// the clipboard left as it was or empty, when it cannot be opened or filled; nothing is done
// for no paths.
bool CopyPathsToClipboard(HWND Owner, const TPaths& Paths);

}  // namespace vindrel::ui::win32
