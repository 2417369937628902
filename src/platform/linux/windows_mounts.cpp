/*
 * Reads GIO's list of unix mounts to collect the mount points whose file system type is one a
 * Windows disk mounts as, and asks GIO's default VFS whether it lists the smb scheme. Each call
 * queries the system afresh and keeps nothing between calls.
 */
#include "platform/linux/windows_mounts.h"

#include <gio/gio.h>
#include <gio/gunixmounts.h>

#include <array>
#include <string_view>

namespace vnovla::platform::linux_desktop {

namespace {

// An exact, case-sensitive match against the listed names; any other type is false.
bool isWindowsFileSystem(std::string_view type)
{
    // ntfs-3g mounts show as fuseblk; the kernel's drivers by their own names.
    constexpr std::array<std::string_view, 7> kTypes = {"ntfs",  "ntfs3", "fuseblk", "vfat",
                                                        "msdos", "exfat", "fat"};
    for (const std::string_view known : kTypes) {
        if (type == known)
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> windowsMounts()
{
    std::vector<std::string> points;
    GList* mounts = g_unix_mounts_get(nullptr);
    for (GList* item = mounts; item; item = item->next) {
        auto* mount = static_cast<GUnixMountEntry*>(item->data);
        const char* type = g_unix_mount_get_fs_type(mount);
        const char* point = g_unix_mount_get_mount_path(mount);
        if (type && point && isWindowsFileSystem(type))
            points.emplace_back(point);
    }
    // Every entry is freed, the skipped ones too; the kept mount points were already copied into
    // std::string.
    g_list_free_full(
        mounts, [](gpointer mount) { g_unix_mount_free(static_cast<GUnixMountEntry*>(mount)); });
    return points;
}

bool opensNetworkShares()
{
    // The schemes come as a null-terminated array; a null array gives false.
    const gchar* const* schemes = g_vfs_get_supported_uri_schemes(g_vfs_get_default());
    for (; schemes && *schemes; ++schemes) {
        if (std::string_view(*schemes) == "smb")
            return true;
    }
    return false;
}

} // namespace vnovla::platform::linux_desktop
