// Printing the target list that the file criteria build.
#include "cli/Explain.h"

#include "cli/JsonObject.h"

namespace vindrel::cli {

void WriteExplain(const TTargetPaths& targets, OutputStream& out) {
  for (int i = 0; i < targets.Count(); ++i) {
    // Each target gets an object of its own, so no key carries over into the next line. An empty
    // list writes nothing at all.
    const TTargetPath& target = targets.Items(i);
    JsonObject object;
    object.String("folder", target.Folder())
        .StringArray("masks", target.FileMasks())
        .Boolean("recursive", target.Recursive())
        .Integer("minLevel", target.MinLevel())
        .Integer("maxLevel", target.MaxLevel());
    out.Write(object.Line());
  }
}

}  // namespace vindrel::cli
