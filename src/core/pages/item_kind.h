#pragma once

#include "platform/shell.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla::pages {

// What a registered item is, for the user the launcher runs as. The face, the button menu
// and the launch all ask this one question, so a button is drawn the way it starts.
enum class ItemKind {
    Missing,       // nothing at the path (or an empty registration)
    Folder,        // a folder
    Program,       // a regular file this user may run
    ProgramOnPath, // a bare name ("firefox") found on PATH
    DesktopEntry,  // a ".desktop" file, in any letter case, even with an execute bit
    Document,      // any other file, including one with execute bits this user lacks
    Url,           // a scheme followed by "://" ("https://...", "trash:///")
};

struct Item
{
    ItemKind kind = ItemKind::Missing;
    // Where the item is: the registered path taken from the program folder, the program a
    // bare name finds on PATH, or the address itself.
    std::string path;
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

    // Looks at the file system: one stat, and a search of PATH for a bare name.
    Item classify(std::string_view registered) const;

    // A relative path taken from the program folder; other paths unchanged.
    std::string fromProgramFolder(std::string_view path) const;

private:
    bool canRun(const std::string& path) const;
    std::string onPath(std::string_view name) const;

    std::filesystem::path programFolder_;
    std::optional<RunnerIdentity> identity_;
};

// The launch an item asks for; a missing item goes to the desktop as a document, whose
// failure the desktop reports. workingFolder is the registered folder (GetFolder), taken from
// the program folder like the item.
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
