#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vnovla::platform::linux_desktop {

// The XDG base directories and the desktops
// the session says it is (XDG_CURRENT_DESKTOP), as the environment gives them.
struct XdgFolders
{
    std::string configHome;
    std::vector<std::string> configDirs;
    std::string dataHome;
    std::vector<std::string> dataDirs;
    std::vector<std::string> desktops; // lower case: "gnome", "kde"

    // From XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_DATA_HOME, XDG_DATA_DIRS, XDG_CURRENT_DESKTOP
    // and HOME, with the XDG defaults for what is unset.
    static XdgFolders fromEnvironment();
};

// The files the desktop decides default applications by (the mimeapps.list files, the
// applications folders and their caches, the MIME database), in the order GIO reads them.
std::vector<std::string> defaultApplicationFiles(const XdgFolders& folders);

// How often the files are looked at, and how long a change takes to settle.
struct StampTiming
{
    // The files are looked at again only after this long: a page draw then costs nothing,
    // and a change is seen at the first page draw after the user made it.
    std::chrono::milliseconds recheck{1000};
    // A file changed this recently may not have been read by GIO yet (it rereads on a file
    // notice): the stamp changes once more when it has settled, so that a picture made in
    // between is made again.
    std::chrono::milliseconds settle{2000};
};

// A fingerprint of those files as stat() sees them (existence, inode, size, modification
// time), made without GIO: a changed default application changes it, at start-up as while
// running, so that the icon cache knows which pictures of associated programs are stale.
class DefaultApplicationFiles
{
public:
    // folders: read from the environment at the first stamp() when not given.
    explicit DefaultApplicationFiles(std::optional<XdgFolders> folders = std::nullopt,
                                     StampTiming timing = {});

    std::uint64_t stamp();

private:
    std::optional<XdgFolders> folders_;
    StampTiming timing_;
    std::vector<std::string> files_;
    std::uint64_t stamp_ = 0;
    std::optional<std::chrono::steady_clock::time_point> checked_;
};

} // namespace vnovla::platform::linux_desktop
