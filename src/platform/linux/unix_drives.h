#pragma once

#include "platform/system_readings.h"

#include <vector>

namespace vnovla::platform::linux_desktop {

// The drives of this machine a user may want measured: GIO's list of unix mounts, chosen by
// monitors::userDrives, each with the device it was found on. Labels are readable text;
// paths are the mount points' bytes.
std::vector<Drive> localDrives();

} // namespace vnovla::platform::linux_desktop
