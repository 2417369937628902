#include "platform/linux/unix_drives.h"

#include <gio/gio.h>
#include <gio/gunixmounts.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace vnovla::platform::linux_desktop {

namespace {

// File systems that live on another machine: measuring them would stall the tick on a slow
// network, and they are no drive of this one.
bool isNetworkFileSystem(std::string_view type)
{
    constexpr std::array<std::string_view, 12> kNetwork{
        "nfs", "nfs4", "cifs",      "smb3", "smbfs",      "ncpfs",
        "afs", "ceph", "glusterfs", "9p",   "fuse.sshfs", "davfs"};
    return std::find(kNetwork.begin(), kNetwork.end(), type) != kNetwork.end();
}

} // namespace

std::vector<Drive> localDrives()
{
    std::vector<Drive> found;
    GList* mounts = g_unix_mounts_get(nullptr);
    for (GList* entry = mounts; entry; entry = entry->next) {
        auto* mount = static_cast<GUnixMountEntry*>(entry->data);
        const char* path = g_unix_mount_get_mount_path(mount);
        const char* type = g_unix_mount_get_fs_type(mount);
        const char* device = g_unix_mount_get_device_path(mount);
        // The kernel's own trees (/proc, /sys, /dev, /run) are no drives; the root is taken
        // below whatever its type.
        const bool wanted = path && type && !g_unix_is_system_fs_type(type) &&
                            !g_unix_is_mount_path_system_internal(path) &&
                            !(device && g_unix_is_system_device_path(device)) &&
                            !isNetworkFileSystem(type);
        const bool listed = std::any_of(found.begin(), found.end(),
                                        [path](const Drive& drive) { return drive.path == path; });
        if (wanted && !listed) {
            // A mount point may be any bytes; the list shows it readable, the query uses it
            // as it is.
            gchar* label = g_filename_display_name(path);
            found.push_back(Drive{label, path});
            g_free(label);
        }
        g_unix_mount_free(mount);
    }
    g_list_free(mounts);
    // The root is always offered, first, even when its file system is a system one (an
    // overlay in a container).
    const auto root = std::find_if(found.begin(), found.end(),
                                   [](const Drive& drive) { return drive.path == "/"; });
    if (root == found.end())
        found.insert(found.begin(), Drive{"/", "/"});
    else
        std::rotate(found.begin(), root, root + 1);
    return found;
}

} // namespace vnovla::platform::linux_desktop
