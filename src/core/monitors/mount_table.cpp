#include "monitors/mount_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vnovla::monitors {

namespace {

bool isNetworkFileSystem(std::string_view type)
{
    constexpr std::array<std::string_view, 14> kNetwork{
        "nfs",  "nfs4", "cifs",      "smb3",  "smbfs",      "ncpfs",       "afs",
        "ceph", "9p",   "glusterfs", "davfs", "fuse.sshfs", "fuse.rclone", "fuse.s3fs"};
    return std::find(kNetwork.begin(), kNetwork.end(), type) != kNetwork.end();
}

// Packed, read-only program images (snap packages, AppImages): nobody keeps data on them.
bool isImageFileSystem(std::string_view type)
{
    constexpr std::array<std::string_view, 4> kImages{"squashfs", "erofs", "fuse.squashfuse",
                                                      "fuse.squashfuse_ll"};
    return std::find(kImages.begin(), kImages.end(), type) != kImages.end();
}

// path is folder or lies inside it.
bool isInside(std::string_view path, std::string_view folder)
{
    return path.substr(0, folder.size()) == folder &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

bool isKernelOrPackagePath(std::string_view path)
{
    if (isInside(path, "/run"))
        return !isInside(path, "/run/media");
    constexpr std::array<std::string_view, 5> kLeftOut{"/proc", "/sys", "/dev", "/snap",
                                                       "/var/lib/snapd"};
    return std::any_of(kLeftOut.begin(), kLeftOut.end(),
                       [path](std::string_view folder) { return isInside(path, folder); });
}

// A device path names the same file system wherever it is mounted; other sources ("tmpfs",
// a ZFS data set) may name several.
bool isDevicePath(std::string_view source)
{
    return !source.empty() && source.front() == '/';
}

} // namespace

std::vector<platform::Drive> userDrives(const std::vector<MountEntry>& table)
{
    std::vector<const MountEntry*> wanted;
    const MountEntry* root = nullptr;
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        // Only the last mount on a path is seen there.
        const bool hidden = std::any_of(entry + 1, table.end(), [&entry](const MountEntry& later) {
            return later.path == entry->path;
        });
        if (hidden)
            continue;
        if (entry->path == "/") {
            root = &*entry;
            continue;
        }
        if (entry->system || isNetworkFileSystem(entry->type) || isImageFileSystem(entry->type) ||
            isKernelOrPackagePath(entry->path) || entry->path.empty() || entry->path.front() != '/')
            continue;
        wanted.push_back(&*entry);
    }

    // The root is offered whatever its file system (an overlay in a container).
    std::vector<platform::Drive> drives{
        platform::Drive{root ? root->label : std::string("/"), "/"}};
    std::vector<std::string_view> devices;
    if (root && isDevicePath(root->source))
        devices.push_back(root->source);
    for (const MountEntry* entry : wanted) {
        if (isDevicePath(entry->source)) {
            if (std::find(devices.begin(), devices.end(), entry->source) != devices.end())
                continue;
            devices.push_back(entry->source);
        }
        drives.push_back(platform::Drive{entry->label, entry->path});
    }
    return drives;
}

} // namespace vnovla::monitors
