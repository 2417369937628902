#include "platform/linux/unix_drives.h"

#include "monitors/mount_table.h"

#include <gio/gio.h>
#include <gio/gunixmounts.h>
#include <sys/stat.h>

namespace vnovla::platform::linux_desktop {

std::vector<Drive> localDrives()
{
    std::vector<monitors::MountEntry> table;
    GList* mounts = g_unix_mounts_get(nullptr);
    for (GList* entry = mounts; entry; entry = entry->next) {
        auto* mount = static_cast<GUnixMountEntry*>(entry->data);
        const char* path = g_unix_mount_get_mount_path(mount);
        const char* type = g_unix_mount_get_fs_type(mount);
        const char* device = g_unix_mount_get_device_path(mount);
        if (path && type) {
            // A mount point may be any bytes; the list shows it readable, the query uses it
            // as it is.
            gchar* label = g_filename_display_name(path);
            table.push_back(
                monitors::MountEntry{path, label, type, device ? device : "",
                                     g_unix_is_system_fs_type(type) ||
                                         (device && g_unix_is_system_device_path(device))});
            g_free(label);
        }
        g_unix_mount_free(mount);
    }
    g_list_free(mounts);

    std::vector<Drive> drives = monitors::userDrives(table);
    // What each is now, so that the gauge notices when another file system answers at its
    // path. Network file systems are no longer in the list, so no look here can stall.
    for (Drive& drive : drives) {
        struct stat status
        {
        };
        if (::stat(drive.path.c_str(), &status) == 0)
            drive.device = static_cast<std::uint64_t>(status.st_dev);
    }
    return drives;
}

} // namespace vnovla::platform::linux_desktop
