// How Linux metadata maps onto the attribute bits, times and identity of a FindData.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/FindData.h"
#include "platform/FolderListing.h"

namespace vindrel::platform {

// Who the process is, for the read-only bit: whether it may write a file by its mode bits.
class Credentials {
 public:
  Credentials();
  bool CanWrite(std::uint32_t mode, std::uint32_t uid, std::uint32_t gid) const;

 private:
  uid_t euid_;
  std::vector<gid_t> groups_;
};

// POSIX has no hidden bit: a name beginning with "." is hidden, "." and ".." themselves aside.
bool IsHiddenName(std::string_view rawName);

// An entry looked up as `own` (the name itself, links not followed) and, for a link, `target`
// (what it leads to; nullptr for a dangling one). `virtualMount`: the entry is a folder on
// which a virtual file system is mounted.
FindData DescribedEntry(const struct statx& own, const struct statx* target,
                        std::string_view rawName, bool virtualMount,
                        const Credentials& credentials);

// The attribute bits of an entry of `kind` named `rawName` that can be told without a
// look-up, as far as `wanted` asks; false when a look-up is needed. `virtualMount`: the entry
// is a folder on which a virtual file system is mounted (needed only where `wanted` holds the
// system bit).
bool AttributesOfKind(EntryKind kind, std::string_view rawName, std::uint32_t wanted,
                      bool virtualMount, std::uint32_t& attributes);

}  // namespace vindrel::platform
