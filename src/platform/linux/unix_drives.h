#pragma once

#include "platform/system_readings.h"

#include <vector>

namespace vnovla::platform::linux_desktop {

// The drives of this machine a user may want measured: the mounted local file systems from
// GIO's list of unix mounts, without the kernel's own trees and network file systems, the
// root first and always there. Labels are readable text; paths are the mount points' bytes.
std::vector<Drive> localDrives();

} // namespace vnovla::platform::linux_desktop
