#pragma once

#include "platform/shell.h"
#include "texts/text.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vnovla::profile {
class ProfileStore;
}
namespace vnovla::windows_paths {
class WindowsPathResolver;
}

namespace vnovla::pages {

// What a registered item is, for the user the launcher runs as. The face, the button menu
// and the launch all ask this one question, so a button is drawn the way it starts.
enum class ItemKind {
    Missing,        // nothing at the path (or an empty registration)
    Folder,         // a folder
    Program,        // a regular file this user may run
    ProgramOnPath,  // a bare name ("firefox") found on PATH
    DesktopEntry,   // a ".desktop" file, in any letter case, even with an execute bit
    Document,       // any other file, including one with execute bits this user lacks
    Url,            // a scheme followed by "://" ("https://...", "trash:///")
    WindowsProgram, // a Windows program (.exe, .bat, .com, .msi) started through Wine
    Unusable,       // a Windows path or shortcut that leads nowhere here; problem says why
};

struct Item
{
    Item() = default;
    Item(ItemKind what, std::string where) : kind(what), path(std::move(where)) {}

    ItemKind kind = ItemKind::Missing;
    // Where the item is: the registered path taken from the program folder, the program a
    // bare name finds on PATH, or the address itself.
    std::string path;
    // From a Windows shortcut: the arguments to start the program with, and the folder it
    // names; a Windows program otherwise runs in its own folder.
    std::vector<std::string> arguments;
    std::string workingFolder;
    // The picture a shortcut names (its icon location), and which icon of it; else none.
    std::string pictureFile;
    int pictureIndex = 0;
    // Why an Unusable item cannot be started, as a message that names it.
    texts::Text problem;
};

// The user and groups a run permission is judged for.
struct RunnerIdentity
{
    unsigned uid = 0;
    unsigned gid = 0;
    std::vector<unsigned> groups; // supplementary groups
};

// The owner, group and permission bits of a file, as stat reports them.
struct FileOwnership
{
    unsigned uid = 0;
    unsigned gid = 0;
    unsigned mode = 0;
};

// The kernel's rule for the execute permission of a regular file (access(X_OK) without
// access control lists): the owner's bits for the owner, the group's bits for a member of the
// file's group (its primary or a supplementary group), the others' bits for everyone else;
// root may run a file that has any execute bit.
bool mayRun(const FileOwnership& file, const RunnerIdentity& who);

class ItemClassifier
{
public:
    // programFolder is where a relative registered path starts from (empty: the current
    // folder). Without an identity the answer is the kernel's own for this process
    // (faccessat with the effective ids, access control lists included); with one, mayRun
    // decides, which is how tests ask for a user they cannot become.
    explicit ItemClassifier(std::filesystem::path programFolder = {},
                            std::optional<RunnerIdentity> identity = std::nullopt);

    // How long resolved Windows paths are kept: for one classification (a launch must see
    // the files as they are), or for the classifier's life (one page draw).
    enum class Resolutions {
        PerCall,
        Kept,
    };
    // Relative paths start from the store's program folder; drive letters are looked up in
    // its [Drives] mapping first.
    explicit ItemClassifier(profile::ProfileStore& store,
                            Resolutions resolutions = Resolutions::PerCall);

    // Looks at the file system: one stat, and a search of PATH for a bare name.
    Item classify(std::string_view registered) const;

    // A relative path taken from the program folder; other paths unchanged.
    std::string fromProgramFolder(std::string_view path) const;

    // The Linux path that holds what a registered text names, for its picture or a sound: a
    // Windows path resolved (as written when it cannot be); any other text as it is. The
    // stored text itself never changes.
    std::string usablePath(std::string_view registered) const;
    // The folder "open the folder" shows for a registered path; empty when there is none.
    std::string usableFolder(std::string_view registered) const;

private:
    bool canRun(const std::string& path) const;
    std::string onPath(std::string_view name) const;
    Item classifyLocal(std::string path, bool fromWindows, int shortcutDepth) const;
    Item followShortcut(const std::string& link, int shortcutDepth) const;
    Item windowsProgram(std::string path) const;
    windows_paths::WindowsPathResolver& resolver() const;

    std::filesystem::path programFolder_;
    std::optional<RunnerIdentity> identity_;
    profile::ProfileStore* store_ = nullptr;
    Resolutions resolutions_ = Resolutions::PerCall;
    // Shared by copies: they classify for the same draw.
    mutable std::shared_ptr<windows_paths::WindowsPathResolver> resolver_;
};

// The launch an item asks for; a missing item goes to the desktop as a document, whose
// failure the desktop reports. workingFolder is the registered folder (GetFolder), taken from
// the program folder like the item; an item from a Windows path or shortcut brings its own.
// An Unusable item is not launched: its problem is for the user.
platform::LaunchRequest launchRequest(const Item& item, const std::string& workingFolder);

// The launch of a registered path: classified, with its own folder as the working folder.
platform::LaunchRequest launchRequest(const ItemClassifier& classifier,
                                      std::string_view registered);

// The extension the button caption and "launch, then close" look at: "lnk" for a desktop
// entry, "exe" for an extension-less program (one this user may run, or a bare name on
// PATH), else the path's own extension, which is empty for folders, extension-less
// documents and missing extension-less paths. Only an extension-less path costs a look at
// the file system.
std::string kindExtension(std::string_view path, const ItemClassifier& classifier);
std::string kindExtension(std::string_view path);

} // namespace vnovla::pages
