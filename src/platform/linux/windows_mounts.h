#pragma once

#include <string>
#include <vector>

namespace vnovla::platform::linux_desktop {

// The mount points of the Windows file systems (NTFS, exFAT, FAT) mounted now, from the
// system's mount table through GIO.
std::vector<std::string> windowsMounts();

// Whether GIO can open smb:// addresses here (gvfs with its SMB backend).
bool opensNetworkShares();

} // namespace vnovla::platform::linux_desktop
