#pragma once

#include "platform/system_readings.h"

#include <string>
#include <vector>

namespace vnovla::monitors {

// One line of the system's table of mounted file systems, as the desktop reads it.
struct MountEntry
{
    std::string path;   // the mount point, as the file system spells it (any bytes)
    std::string label;  // the mount point as readable text
    std::string type;   // "ext4", "vfat", "fuse.sshfs"...
    std::string source; // what is mounted there: "/dev/sda2", "tmpfs", "server:/export"...
    // A file system of the kernel's own or with nothing behind it (proc, tmpfs, overlay...),
    // as the desktop library judges it.
    bool system = false;
};

// The drives the drive list offers, in mount order with the root first and always there:
// every mounted local file system a user keeps data on, wherever it is mounted (/home, /srv,
// /var, /boot, /media/...). Left out: the kernel's own trees (/proc, /sys, /dev, /run but
// for the removable drives under /run/media) and file systems without a device; network file
// systems, which would stall the tick on a slow network; the read-only images of snap
// packages and the like; a mount point hidden by a later mount on it; and a device already
// listed at another place (a bind mount, a second mount, a subvolume), which would show the
// same figures twice.
std::vector<platform::Drive> userDrives(const std::vector<MountEntry>& table);

} // namespace vnovla::monitors
