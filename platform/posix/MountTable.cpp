// The virtual file systems of the mount table.
#include "platform/posix/MountTable.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vindrel::platform {

namespace {

// Compared with the type field by whole name, so "cgroup" and "cgroup2" each need an entry.
constexpr std::array<std::string_view, 18> kVirtualFileSystems = {
    "proc",    "sysfs",   "devtmpfs",   "devpts",      "cgroup",   "cgroup2",
    "debugfs", "tracefs", "securityfs", "pstore",      "bpf",      "configfs",
    "fusectl", "mqueue",  "hugetlbfs",  "binfmt_misc", "efivarfs", "autofs"};

// Undoes the octal escapes (\040 for a space) of the mount table.
std::string Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Three octal digits must follow the backslash within the field; otherwise it is copied as an
    // ordinary character.
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::all_of(field.begin() + i + 1, field.begin() + i + 4,
                    [](char c) { return c >= '0' && c <= '7'; })) {
      // Each digit carries three bits: \040 gives 0, 4 << 3 and 0, which is 32, a space.
      out.push_back(
          char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
      // Skips the three digits; the loop's own step passes the backslash.
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

}  // namespace

std::unordered_set<std::string> ParseVirtualMountPoints(std::string_view mountInfo,
                                                        std::unordered_set<dev_t>* devices) {
  std::unordered_set<std::string> result;
  std::istringstream in{std::string(mountInfo)};
  std::string line;
  while (std::getline(in, line)) {
    // id parent major:minor root mount-point options [optional...] - fstype source options
    std::istringstream fields(line);
    std::string id, parent, devno, root, mountPoint;
    if (!(fields >> id >> parent >> devno >> root >> mountPoint)) continue;
    // The number of optional fields varies, so the type is found by the lone hyphen. Spaces inside
    // paths are escaped, so they cannot imitate this separator.
    const auto sep = line.find(" - ");
    if (sep == std::string::npos) continue;
    std::istringstream tail(line.substr(sep + 3));
    std::string fsType;
    if (!(tail >> fsType)) continue;
    if (std::find(kVirtualFileSystems.begin(), kVirtualFileSystems.end(), fsType) ==
        kVirtualFileSystems.end())
      continue;
    // Stored unescaped, so that lookups can use the path as the file system spells it.
    result.insert(Unescape(mountPoint));
    unsigned major = 0, minor = 0;
    // A device number that does not parse leaves out only the device; the mount point is already
    // recorded.
    if (devices != nullptr && std::sscanf(devno.c_str(), "%u:%u", &major, &minor) == 2)
      devices->insert(makedev(major, minor));
  }
  return result;
}

// Gives an empty string when the file cannot be opened, which parses to no mount points.
std::string ReadOwnMountInfo() {
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void VirtualMounts::Read(std::string_view mountInfo) {
  // Cleared by hand because the parser only adds to the set it is given, while `mounts_` is
  // replaced whole.
  devices_.clear();
  mounts_ = ParseVirtualMountPoints(mountInfo, &devices_);
  names_.clear();
  for (const auto& path : mounts_) {
    const auto slash = path.rfind('/');
    // "/sys/kernel/debug" is entered as "debug", and the root "/" as an empty name.
    names_.insert(slash == std::string::npos ? path : path.substr(slash + 1));
  }
}

bool VirtualMounts::MayBeMountPoint(std::string_view rawName) const {
  // A false answer is final, but a true one may come from a folder elsewhere with the same name.
  return names_.find(std::string(rawName)) != names_.end();
}

}  // namespace vindrel::platform
