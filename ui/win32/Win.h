// windows.h for the window's sources: the engine's FILE_ATTRIBUTE_*, MAX_PATH and WM_USER
// constants are declared before windows.h turns those names into macros (of the same values).
#pragma once

#include "engine/FindFileW.h"

#include <windows.h>
