#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vnovla::platform {

// What a launch does; the launcher decides it from what the item is (pages::classifyItem), so
// the desktop only carries it out.
enum class LaunchAction {
    RunProgram,         // start target with workingFolder as its current folder
    OpenFolder,         // show target in the file manager
    LaunchDesktopEntry, // start the application a desktop entry describes
    OpenDocument,       // open target in the default application of its type
    OpenUrl,            // open an address ("https://...", "trash:///") in its default handler
};

struct LaunchRequest
{
    LaunchRequest() = default;
    LaunchRequest(LaunchAction what, std::string item, std::string folder = {},
                  std::vector<std::string> with = {})
        : action(what), target(std::move(item)), workingFolder(std::move(folder)),
          arguments(std::move(with))
    {}

    LaunchAction action = LaunchAction::OpenDocument;
    // An absolute path, or the address itself for OpenUrl.
    std::string target;
    // The registered folder. Only a program started directly runs in it (empty: the
    // launcher's own current folder); an application the desktop starts cannot be handed
    // one, and documents open with their full path, so nothing depends on it there.
    std::string workingFolder;
    // What a program is started with, each reaching it as one argument (a Windows program:
    // its own file for Wine, then what its shortcut adds).
    std::vector<std::string> arguments;
};

class Shell
{
public:
    virtual ~Shell() = default;

    // Carries out a launch. A program that cannot be started (a file on a FAT drive carries
    // the execute bit; a script may lack its "#!" line) opens as a document instead, as a file
    // manager does. Failures are the desktop's to report; the launcher adds none.
    virtual void launch(const LaunchRequest& request) = 0;

    // Starts program with argument as its one argument. Nothing is parsed by a shell, so
    // spaces and quotes in either text reach the program unchanged. A bare name
    // without a separator ("firefox") is looked up on PATH; a relative path starts from the
    // program folder.
    virtual void startWithArgument(const std::string& program, const std::string& argument) = 0;
};

} // namespace vnovla::platform
