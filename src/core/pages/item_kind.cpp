/*
 * Decides what a registered text names, so it can be drawn and started the same way. classify()
 * tries, in order, an address, a Windows path resolved through a lazily built resolver, a bare
 * name found on PATH, and finally a local path taken from the program folder. classifyLocal()
 * looks at the file's type, name and run permission. Windows shortcuts go to followShortcut(),
 * which classifies their target through classifyLocal() again, one level deeper, and then adds the
 * shortcut's arguments, working folder and icon. launchRequest() maps each resulting kind to a
 * platform launch action.
 */
#include "pages/item_kind.h"

#include "pages/path_procedures.h"
#include "profile/profile_store.h"
#include "texts/text_mark.h"
#include "windows_paths/windows_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace vnovla::pages {

namespace {

// lowerCase must already be lower case. Only ASCII capitals in text are folded, so "DeskTop"
// matches "desktop" while other bytes must be equal.
bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        char character = text[index];
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
        if (character != lowerCase[index])
            return false;
    }
    return true;
}

bool isUrl(std::string_view path)
{
    // A scheme followed by "://"; an ordinary path never has one.
    const auto colon = path.find("://");
    if (colon == std::string_view::npos || colon == 0)
        return false;
    return std::all_of(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](char ch) {
                           return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                                  (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.';
                       });
}

bool isDesktopEntryName(std::string_view path)
{
    return equalsIgnoringAsciiCase(GetExtension(path), "desktop");
}

// A shortcut may lead to another; a few steps are followed, never a loop.
constexpr int kShortcutSteps = 4;

constexpr std::string_view kNeedsWine =
    VNOVLA_TEXT("Windows のプログラムを起動するには Wine が必要です。\n"
                "Wine をインストールしてください（Debian では sudo apt install wine）。");

std::string withoutTrailingSeparator(std::string path)
{
    // "/opt/app//" becomes "/opt/app", but "/" alone is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A path relative to a shortcut's folder, as Windows writes it (".\\tool.exe").
std::string besideShortcut(const std::string& link, std::string_view relative)
{
    std::string path = GetFolder(link);
    // Backslashes become slashes, and lexically_normal then folds "." and ".." segments, so
    // ".\\tool.exe" ends as tool.exe in the shortcut's own folder.
    for (const char character : relative)
        path += character == '\\' ? '/' : character;
    return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

// Only one class of bits is consulted, chosen by who asks. An owner with mode 0011 may not run the
// file even though group and others may.
bool mayRun(const FileOwnership& file, const RunnerIdentity& who)
{
    constexpr unsigned kOwnerExec = 0100;
    constexpr unsigned kGroupExec = 0010;
    constexpr unsigned kOtherExec = 0001;
    // Root needs any one execute bit: 0644 gives false, 0001 gives true.
    if (who.uid == 0)
        return (file.mode & (kOwnerExec | kGroupExec | kOtherExec)) != 0;
    if (who.uid == file.uid)
        return (file.mode & kOwnerExec) != 0;
    // Group membership counts through the primary group or any supplementary group.
    const bool member = who.gid == file.gid || std::find(who.groups.begin(), who.groups.end(),
                                                         file.gid) != who.groups.end();
    if (member)
        return (file.mode & kGroupExec) != 0;
    return (file.mode & kOtherExec) != 0;
}

ItemClassifier::ItemClassifier(std::filesystem::path programFolder,
                               std::optional<RunnerIdentity> identity)
    : programFolder_(std::move(programFolder)), identity_(std::move(identity))
{}

ItemClassifier::ItemClassifier(profile::ProfileStore& store, Resolutions resolutions)
    : programFolder_(store.programFolder()), store_(&store), resolutions_(resolutions)
{}

windows_paths::WindowsPathResolver& ItemClassifier::resolver() const
{
    // With Kept the first resolver is reused for the classifier's life. With PerCall each call
    // builds a fresh one and replaces the last, so every classification sees the drives as they
    // are now.
    if (resolver_ && resolutions_ == Resolutions::Kept)
        return *resolver_;
    std::function<std::string(char)> mapped;
    if (store_) {
        profile::ProfileStore* store = store_;
        // Each drive letter is looked up in the store's Drives section when it is resolved.
        // Without a store, the function stays empty.
        mapped = [store](char drive) {
            return store->ReadSetting("Drives", std::string(1, drive));
        };
    }
    using Sharing = windows_paths::WindowsPathResolver::Sharing;
    resolver_ = std::make_shared<windows_paths::WindowsPathResolver>(
        windows_paths::currentSystem(), std::move(mapped),
        resolutions_ == Resolutions::Kept ? Sharing::RecentDraws : Sharing::None);
    return *resolver_;
}

std::string ItemClassifier::usablePath(std::string_view registered) const
{
    if (!windows_paths::isWindowsPath(registered))
        return std::string(registered);
    // The resolution's problem is not consulted here; its path is returned as the resolver gives
    // it.
    return resolver().resolve(registered).path;
}

std::string ItemClassifier::usableFolder(std::string_view registered) const
{
    if (!windows_paths::isWindowsPath(registered)) {
        // A relative folder is taken from the program folder, and an empty folder stays empty.
        const std::string folder = GetFolder(registered);
        return folder.empty() ? folder : fromProgramFolder(folder);
    }
    const windows_paths::Resolution resolution = resolver().resolve(registered);
    // An unresolvable path or a network share has no local folder to show, so the result is empty.
    if (resolution.problem != windows_paths::Problem::None || resolution.networkShare)
        return {};
    // A trailing separator means the text names a folder itself. "C:\\Games\\" yields the resolved
    // folder, while "C:\\Games\\run.exe" yields its parent.
    const bool isFolder = registered.back() == '\\' || registered.back() == '/';
    return isFolder ? resolution.path : GetFolder(resolution.path);
}

Item ItemClassifier::windowsProgram(std::string path) const
{
    // Wine's own variable names the loader of a Wine that is not on PATH.
    std::string loader;
    if (const char* variable = std::getenv("WINELOADER"); variable && *variable)
        loader = variable;
    else
        loader = onPath("wine");
    Item item{ItemKind::WindowsProgram, std::move(path)};
    item.workingFolder = withoutTrailingSeparator(GetFolder(item.path));
    // Without a loader the item becomes Unusable. Its message is the program's path followed by
    // the Wine notice.
    if (loader.empty()) {
        item.kind = ItemKind::Unusable;
        item.problem = texts::Text("%1\n%2").arg(item.path).arg(texts::Text(kNeedsWine));
        return item;
    }
    // The loader runs with the Windows program as its first argument. For /x/app.exe and
    // /usr/bin/wine, path becomes /usr/bin/wine and arguments becomes {/x/app.exe}; shortcut
    // arguments are added later, after it.
    item.arguments = {item.path};
    item.path = std::move(loader);
    return item;
}

Item ItemClassifier::followShortcut(const std::string& link, int shortcutDepth) const
{
    Item unusable{ItemKind::Unusable, link};
    // Depth counts the shortcuts already read on the way here. Calls at depth 0 to 3 are read, so
    // a chain of four shortcuts reaches its target and a fifth is refused.
    if (shortcutDepth >= kShortcutSteps) {
        unusable.problem =
            texts::Text(VNOVLA_TEXT("次のショートカットの先がまたショートカットで、たどりきれません"
                                    "（%1段まで）。\n%2"))
                .arg(kShortcutSteps)
                .arg(link);
        return unusable;
    }
    const windows_paths::ShortcutReading reading =
        windows_paths::currentSystem().readShortcut(link);
    if (!reading.shortcut) {
        unusable.problem = texts::Text(VNOVLA_TEXT("次のショートカットを読めません。\n%1\n%2"))
                               .arg(link)
                               .arg(reading.failure);
        return unusable;
    }
    const windows_paths::Shortcut& shortcut = *reading.shortcut;
    std::string target;
    // An absolute target is preferred to a relative one. A shortcut with neither becomes Unusable.
    if (!shortcut.target.empty()) {
        if (windows_paths::isWindowsPath(shortcut.target)) {
            const windows_paths::Resolution resolution = resolver().resolve(shortcut.target);
            if (resolution.problem != windows_paths::Problem::None) {
                unusable.problem = windows_paths::problemText(resolution, shortcut.target);
                return unusable;
            }
            // A share is returned at once as an address, without the shortcut's arguments or icon.
            if (resolution.networkShare)
                return {ItemKind::Url, resolution.path};
            target = resolution.path;
        } else {
            target = shortcut.target;
        }
    } else if (!shortcut.relativeTarget.empty()) {
        target = besideShortcut(link, shortcut.relativeTarget);
    } else {
        unusable.problem =
            texts::Text(VNOVLA_TEXT("次のショートカットには開く先が書かれていません。\n%1"))
                .arg(link);
        return unusable;
    }
    // fromWindows is true, so a .exe target becomes a WindowsProgram, and a further shortcut is
    // followed one level deeper.
    Item item = classifyLocal(std::move(target), true, shortcutDepth + 1);
    if (item.kind == ItemKind::Unusable)
        return item;
    if (item.kind == ItemKind::WindowsProgram || item.kind == ItemKind::Program) {
        // The shortcut's arguments are appended after any already present, so for a WindowsProgram
        // they follow the program path given to Wine.
        for (std::string& argument : windows_paths::splitCommandLine(shortcut.arguments))
            item.arguments.push_back(std::move(argument));
        if (!shortcut.workingFolder.empty()) {
            const std::string folder = usablePath(shortcut.workingFolder);
            // The shortcut's working folder replaces the default only when it resolves to a folder
            // that exists.
            if (windows_paths::currentSystem().entry(folder) == windows_paths::EntryType::Folder)
                item.workingFolder = withoutTrailingSeparator(folder);
        }
    }
    // The inner item keeps its own picture. In a chain, the icon of the shortcut nearest the
    // target wins, and this applies to every kind, Missing and Folder included.
    if (!shortcut.iconLocation.empty() && item.pictureFile.empty()) {
        item.pictureFile = usablePath(shortcut.iconLocation);
        item.pictureIndex = shortcut.iconIndex;
    }
    return item;
}

Item ItemClassifier::classifyLocal(std::string path, bool fromWindows, int shortcutDepth) const
{
    struct stat status
    {
    };
    // stat follows symbolic links. Any failure, a permission error included, reads as Missing.
    if (stat(path.c_str(), &status) != 0)
        return {ItemKind::Missing, std::move(path)};
    if (S_ISDIR(status.st_mode))
        return {ItemKind::Folder, std::move(path)};
    if (S_ISREG(status.st_mode) && windows_paths::isShortcutName(path))
        return followShortcut(path, shortcutDepth);
    // Only a path that came from Windows makes a .exe a WindowsProgram. The same file reached by a
    // Linux path goes on to the tests below.
    if (fromWindows && S_ISREG(status.st_mode) && windows_paths::isWindowsProgramName(path))
        return windowsProgram(std::move(path));
    // Before the run test: desktop entries in ~/Desktop often carry the execute bit.
    if (S_ISREG(status.st_mode) && isDesktopEntryName(path))
        return {ItemKind::DesktopEntry, std::move(path)};
    if (S_ISREG(status.st_mode) && canRun(path))
        return {ItemKind::Program, std::move(path)};
    return {ItemKind::Document, std::move(path)};
}

std::string ItemClassifier::fromProgramFolder(std::string_view path) const
{
    // Absolute and empty paths are returned unchanged. Without a program folder, a relative path
    // stays relative to the current folder; "bin/tool" under "/opt/p" gives "/opt/p/bin/tool".
    if (path.empty() || path.front() == '/' || programFolder_.empty())
        return std::string(path);
    return (programFolder_ / std::filesystem::path(path)).string();
}

bool ItemClassifier::canRun(const std::string& path) const
{
    // Without a test identity the kernel decides with the effective ids. With one, the file is
    // stat'ed again and mayRun judges it.
    if (!identity_)
        return faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
    struct stat status
    {
    };
    if (stat(path.c_str(), &status) != 0)
        return false;
    return mayRun({status.st_uid, status.st_gid, status.st_mode}, *identity_);
}

std::string ItemClassifier::onPath(std::string_view name) const
{
    // As execvp searches, without a shell: each PATH entry in turn, an empty one being the
    // current folder.
    const char* variable = std::getenv("PATH");
    // An unset PATH searches "/bin:/usr/bin" only.
    const std::string_view searchPath = variable ? variable : "/bin:/usr/bin";
    std::size_t start = 0;
    // The loop runs while start <= size, so a trailing ':' yields one more, empty entry:
    // "/usr/bin:" tries /usr/bin and then ".". An empty PATH tries only ".".
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos)
            end = searchPath.size();
        std::string folder(searchPath.substr(start, end - start));
        if (folder.empty())
            folder = ".";
        std::string candidate = folder + '/';
        candidate += name;
        struct stat status
        {
        };
        // Only a regular file the user may run counts. The first match wins, returned as an
        // absolute path when one can be formed.
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && canRun(candidate)) {
            std::error_code error;
            const auto absolute = std::filesystem::absolute(candidate, error);
            return error ? candidate : absolute.string();
        }
        start = end + 1;
    }
    return {};
}

Item ItemClassifier::classify(std::string_view registered) const
{
    // An empty registration is Missing with an empty path.
    if (registered.empty())
        return {ItemKind::Missing, {}};
    if (isUrl(registered))
        return {ItemKind::Url, std::string(registered)};
    // Before the search of PATH: "C:\\Tools\\make" has no '/' either.
    if (windows_paths::isWindowsPath(registered)) {
        const windows_paths::Resolution resolution = resolver().resolve(registered);
        if (resolution.problem != windows_paths::Problem::None) {
            Item item{ItemKind::Unusable, std::string(registered)};
            item.problem = windows_paths::problemText(resolution, registered);
            return item;
        }
        if (resolution.networkShare)
            return {ItemKind::Url, resolution.path};
        // The resolved path starts a fresh shortcut depth and is marked as coming from Windows.
        return classifyLocal(resolution.path, true, 0);
    }
    // What a bare name finds on PATH is a program, even when it is a script.
    if (registered.find('/') == std::string_view::npos) {
        // A bare name not found on PATH is not an error. It falls through and is looked up in the
        // program folder.
        if (std::string program = onPath(registered); !program.empty())
            return {ItemKind::ProgramOnPath, std::move(program)};
    }
    return classifyLocal(fromProgramFolder(registered), false, 0);
}

platform::LaunchRequest launchRequest(const Item& item, const std::string& workingFolder)
{
    using platform::LaunchAction;
    switch (item.kind) {
    case ItemKind::WindowsProgram:
        return {LaunchAction::RunProgram, item.path, item.workingFolder, item.arguments};
    case ItemKind::Program:
    case ItemKind::ProgramOnPath:
        // When the item brings either a working folder or arguments, its own pair is used as a
        // whole; otherwise the caller's folder is used.
        if (!item.workingFolder.empty() || !item.arguments.empty())
            return {LaunchAction::RunProgram, item.path, item.workingFolder, item.arguments};
        return {LaunchAction::RunProgram, item.path, workingFolder};
    case ItemKind::Folder:
        return {LaunchAction::OpenFolder, item.path, workingFolder};
    case ItemKind::DesktopEntry:
        return {LaunchAction::LaunchDesktopEntry, item.path, workingFolder};
    case ItemKind::Url:
        return {LaunchAction::OpenUrl, item.path, workingFolder};
    case ItemKind::Missing:
    case ItemKind::Document:
    case ItemKind::Unusable:
        break;
    }
    // Missing, Document and Unusable all reach this open-as-document request.
    return {LaunchAction::OpenDocument, item.path, workingFolder};
}

platform::LaunchRequest launchRequest(const ItemClassifier& classifier, std::string_view registered)
{
    // The working folder comes from usableFolder(), so a Windows path or relative path gets the
    // same treatment as its classification.
    return launchRequest(classifier.classify(registered), classifier.usableFolder(registered));
}

std::string kindExtension(std::string_view path, const ItemClassifier& classifier)
{
    // A path written on Windows separates its folders with '\\'.
    std::string extension = GetExtension(
        path, windows_paths::isWindowsPath(path) ? PathFlavour::Windows : kNativePathFlavour);
    if (equalsIgnoringAsciiCase(extension, "desktop"))
        return "lnk";
    // Only an empty extension costs a classification. "app.desktop" gives "lnk",
    // "/usr/local/bin/tool" that may run gives "exe", and "notes.TXT" keeps "TXT".
    if (extension.empty()) {
        const ItemKind kind = classifier.classify(path).kind;
        if (kind == ItemKind::Program || kind == ItemKind::ProgramOnPath)
            return "exe";
    }
    return extension;
}

std::string kindExtension(std::string_view path)
{
    // The default classifier starts from the current folder, asks the kernel about run permission
    // and has no profile store.
    return kindExtension(path, ItemClassifier{});
}

} // namespace vnovla::pages
