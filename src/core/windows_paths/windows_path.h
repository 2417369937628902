#pragma once

#include "windows_paths/windows_system.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vnovla::windows_paths {

// Whether a registered text was written on Windows: it starts with a drive letter and a colon
// ("C:\...", and the unusable "C:" and "C:name"), two backslashes (a network path), or a
// Windows variable ("%APPDATA%\..."). A Linux path never does.
bool isWindowsPath(std::string_view text);

// Why a Windows path leads nowhere on this system.
enum class Problem {
    None,
    DriveOnly,           // "C:": a drive, no file
    DriveRelative,       // "C:name": relative to a current folder Linux does not keep per drive
    EscapesDrive,        // ".." above the drive's root
    UnknownDrive,        // nothing stands for the drive: no mapping, Wine drive or mount
    NotFound,            // the drive is known, the file is on none of its places
    MappedFolderMissing, // the user's mapping names a folder that does not exist
    WinePrefixBroken,    // the Wine prefix has neither dosdevices nor drive_c
    NoWinePrefix,        // a Windows variable needs the Wine prefix, and there is none
    Ambiguous,           // two names differ only in letter case
    NetworkSharesUnsupported, // a network path, and the desktop cannot open smb://
    IncompleteNetworkPath,    // "\\server" without a share
};

struct Resolution
{
    Problem problem = Problem::None;
    // The Linux path, or the smb:// address of a network path; the text as given when a
    // problem stands in the way.
    std::string path;
    bool networkShare = false;
    // What the problem concerns: the missing folder, the names that differ in case.
    std::string detail;
};

// Turns Windows paths into the Linux paths that hold the same files. A drive letter is looked
// up in the user's mapping, then in the Wine prefix's dosdevices, then on the mounted Windows
// file systems: the first that holds the path wins. Names match exactly first and regardless
// of letter case only when the exact name is missing. Results are kept for the resolver's
// life, which is one page draw or one launch: the files may change between two of them.
class WindowsPathResolver
{
public:
    // Whether results are also shared with the page draws of the next moments.
    enum class Sharing {
        None,
        RecentDraws,
    };
    // mappedFolder: the user's folder for an upper-case drive letter, empty for none.
    WindowsPathResolver(const WindowsSystem& system,
                        std::function<std::string(char)> mappedFolder = {},
                        Sharing sharing = Sharing::None);

    Resolution resolve(std::string_view windowsPath) const;

    // The Wine prefix: $WINEPREFIX, else ~/.wine.
    std::string winePrefix() const;

private:
    struct Parsed;
    Resolution resolveUncached(std::string_view text) const;
    Resolution resolveNetworkPath(std::string_view text) const;
    Resolution resolveOnDrive(char drive, const std::vector<std::string>& names, bool folder,
                              bool wineOnly) const;
    // The Linux folder for drive under Wine, empty when the prefix has none.
    std::string wineDrive(char drive) const;
    const std::vector<std::string>& mounts() const;
    std::string userName() const;

    struct DrivePlaces
    {
        std::vector<std::string> roots; // the mapping that exists, then Wine's drive
        std::string missingMapping;
    };

    const WindowsSystem& system_;
    std::function<std::string(char)> mappedFolder_;
    Sharing sharing_ = Sharing::None;
    mutable std::unordered_map<std::string, Resolution> cache_;
    mutable std::unordered_map<std::size_t, DrivePlaces> drives_;
    mutable std::optional<std::vector<std::string>> mounts_;
};

// A Windows path resolved on the current system with the user's folder for its drive letter,
// for places that hold one path (the alarm's sound); any other text, and a path that cannot
// be resolved, as it is.
std::string usablePath(std::string_view text, const std::string& mappedFolder = {});

// The reasons a Windows path could not be used, for a message that names it: the path and the
// folders concerned are values on lines of their own. Empty when the path can be used.
texts::Text problemText(const Resolution& resolution, std::string_view registered);

// The arguments of a Windows command line, split as Windows programs split it: blanks
// separate, double quotes group, a backslash escapes a quote only.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// Whether a file name ends in one of the extensions Windows runs as a program.
bool isWindowsProgramName(std::string_view path);
bool isShortcutName(std::string_view path);

} // namespace vnovla::windows_paths
