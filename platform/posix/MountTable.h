// The mount table on Linux: which mount points hold a virtual file system (proc, sysfs and
// the like), whose folders are system folders and whose empty files still give text.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <unordered_set>

namespace vindrel::platform {

class VirtualMounts {
 public:
  // Reads the text of /proc/self/mountinfo, in place of what was read before.
  void Read(std::string_view mountInfo);
  // Whether some virtual mount point has the name `rawName` as its last one: a cheap test
  // before the full path is built for IsMountPoint.
  bool MayBeMountPoint(std::string_view rawName) const;
  // Whether the full raw path `path` is a virtual mount point.
  bool IsMountPoint(const std::string& path) const { return mounts_.contains(path); }
  // Whether a file on the device `device` lies on a virtual file system.
  bool OnVirtualDevice(dev_t device) const { return devices_.contains(device); }

 private:
  std::unordered_set<std::string> mounts_;
  std::unordered_set<std::string> names_;  // the last name of each mount point
  std::unordered_set<dev_t> devices_;      // the devices of those file systems
};

// The text of the running process's mount table, /proc/self/mountinfo.
std::string ReadOwnMountInfo();

// Reads the mount table and returns the mount points whose file system is virtual
// (proc, sysfs, devtmpfs and the like), adding their devices to `devices` when given.
// `mountInfo` is the text of /proc/self/mountinfo.
std::unordered_set<std::string> ParseVirtualMountPoints(
    std::string_view mountInfo, std::unordered_set<dev_t>* devices = nullptr);

}  // namespace vindrel::platform
