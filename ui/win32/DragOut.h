// Drag out: the selected paths dragged from the list onto the file browser, the desktop or
// another program, as a file list (CF_HDROP) and as text.
#pragma once

#include "ui/win32/PathData.h"

#include <objidl.h>

namespace vindrel::ui::win32 {

// A data object that hands out the paths in both formats, fresh memory on every request (the
// receiver frees what it gets).
TComRef<IDataObject> MakePathDataObject(const TPaths& Paths);

// Runs the drag of `Data` with the mouse button that started it until the drop or the cancel
// (OLE must be initialised on this thread). Copying and linking only: the finder moves
// nothing, and a moved file would leave its row pointing nowhere. The effect the target
// chose, or DROPEFFECT_NONE.
DWORD DragOut(IDataObject& Data);

}  // namespace vindrel::ui::win32
