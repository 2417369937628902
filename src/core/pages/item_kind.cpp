#include "pages/item_kind.h"

#include "pages/path_procedures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vnovla::pages {

namespace {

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

} // namespace

bool mayRun(const FileOwnership& file, const RunnerIdentity& who)
{
    constexpr unsigned kOwnerExec = 0100;
    constexpr unsigned kGroupExec = 0010;
    constexpr unsigned kOtherExec = 0001;
    if (who.uid == 0)
        return (file.mode & (kOwnerExec | kGroupExec | kOtherExec)) != 0;
    if (who.uid == file.uid)
        return (file.mode & kOwnerExec) != 0;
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

std::string ItemClassifier::fromProgramFolder(std::string_view path) const
{
    if (path.empty() || path.front() == '/' || programFolder_.empty())
        return std::string(path);
    return (programFolder_ / std::filesystem::path(path)).string();
}

bool ItemClassifier::canRun(const std::string& path) const
{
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
    const std::string_view searchPath = variable ? variable : "/bin:/usr/bin";
    std::size_t start = 0;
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
    if (registered.empty())
        return {ItemKind::Missing, {}};
    if (isUrl(registered))
        return {ItemKind::Url, std::string(registered)};
    // What a bare name finds on PATH is a program, even when it is a script.
    if (registered.find('/') == std::string_view::npos) {
        if (std::string program = onPath(registered); !program.empty())
            return {ItemKind::ProgramOnPath, std::move(program)};
    }
    std::string path = fromProgramFolder(registered);
    struct stat status
    {
    };
    if (stat(path.c_str(), &status) != 0)
        return {ItemKind::Missing, std::move(path)};
    if (S_ISDIR(status.st_mode))
        return {ItemKind::Folder, std::move(path)};
    // Before the run test: desktop entries in ~/Desktop often carry the execute bit.
    if (S_ISREG(status.st_mode) && isDesktopEntryName(path))
        return {ItemKind::DesktopEntry, std::move(path)};
    if (S_ISREG(status.st_mode) && canRun(path))
        return {ItemKind::Program, std::move(path)};
    return {ItemKind::Document, std::move(path)};
}

platform::LaunchRequest launchRequest(const Item& item, const std::string& workingFolder)
{
    using platform::LaunchAction;
    switch (item.kind) {
    case ItemKind::Program:
    case ItemKind::ProgramOnPath:
        return {LaunchAction::RunProgram, item.path, workingFolder};
    case ItemKind::Folder:
        return {LaunchAction::OpenFolder, item.path, workingFolder};
    case ItemKind::DesktopEntry:
        return {LaunchAction::LaunchDesktopEntry, item.path, workingFolder};
    case ItemKind::Url:
        return {LaunchAction::OpenUrl, item.path, workingFolder};
    case ItemKind::Missing:
    case ItemKind::Document:
        break;
    }
    return {LaunchAction::OpenDocument, item.path, workingFolder};
}

platform::LaunchRequest launchRequest(const ItemClassifier& classifier, std::string_view registered)
{
    return launchRequest(classifier.classify(registered),
                         classifier.fromProgramFolder(GetFolder(registered)));
}

std::string kindExtension(std::string_view path, const ItemClassifier& classifier)
{
    std::string extension = GetExtension(path);
    if (equalsIgnoringAsciiCase(extension, "desktop"))
        return "lnk";
    if (extension.empty()) {
        const ItemKind kind = classifier.classify(path).kind;
        if (kind == ItemKind::Program || kind == ItemKind::ProgramOnPath)
            return "exe";
    }
    return extension;
}

std::string kindExtension(std::string_view path)
{
    return kindExtension(path, ItemClassifier{});
}

} // namespace vnovla::pages
