// --explain: the target folders a search would walk, without walking them.
#pragma once

#include "cli/OutputStream.h"
#include "engine/FindFileW.h"

namespace vindrel::cli {

// One JSON object per target, in walk order:
// {"folder":"/abs/dir/","masks":["*.txt"],"recursive":true,"minLevel":0,"maxLevel":0}
void WriteExplain(const TTargetPaths& targets, OutputStream& out);

}  // namespace vindrel::cli
