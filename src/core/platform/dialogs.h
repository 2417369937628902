#pragma once

#include "texts/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vnovla::platform {

enum class DialogButtons {
    Ok,
    YesNo,
};

enum class DialogIcon {
    None,
    Question,
    Information,
    Warning,
    Critical,
};

// Which button Enter presses: confirmations default to the harmless answer.
enum class DefaultButton {
    First,  // Ok, or Yes
    Second, // No
};

enum class Answer {
    Ok,
    Yes,
    No,
};

// Which files a type of a file dialog's list shows besides those its patterns match.
enum class FileKinds {
    Named,       // only the names the patterns match
    Executables, // and every file the user may run: Linux programs carry no extension
};

// One choice of a file dialog's type list: a label, shown as it is, and the name patterns it
// shows ("*.exe", "*" for every name; matched without regard to case).
struct FileFilter
{
    std::string label;
    std::vector<std::string> patterns;
    FileKinds kinds = FileKinds::Named;
    bool operator==(const FileFilter&) const = default;
};

// What a file-open dialog asks for. Only existing files can be chosen.
struct OpenFileRequest
{
    std::string title;
    std::vector<FileFilter> filters;
    // The folder to open in, or a file: the dialog then opens in its folder with its name
    // filled in. Empty: the launcher's working folder.
    std::string startFolder;
    bool operator==(const OpenFileRequest&) const = default;
};

// Modal message boxes. Each call blocks until the user answers, so a test can answer from a
// script and the caller's code reads top to bottom.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Texts are shown in the interface's language (texts::Text): the program's own words are
    // translated, values filled into them are not.
    virtual Answer ask(const texts::Text& text, const texts::Text& caption, DialogButtons buttons,
                       DialogIcon icon, DefaultButton defaultButton) = 0;

    virtual void message(const texts::Text& text, const texts::Text& caption, DialogIcon icon) = 0;

    // A line of text typed by the user; nothing when the user cancels.
    virtual std::optional<std::string> inputBox(const texts::Text& prompt,
                                                const texts::Text& caption,
                                                const std::string& initialText) = 0;

    // The platform's file-open dialog; nothing when the user cancels.
    virtual std::optional<std::string> openFile(const OpenFileRequest& request) = 0;

    // The platform's folder chooser; nothing when the user cancels.
    virtual std::optional<std::string> browseFolder(const std::string& title) = 0;

    // The platform's colour chooser, opened on initial (0x00BBGGRR); nothing when the user
    // cancels.
    virtual std::optional<std::uint32_t> pickColour(std::uint32_t initial) = 0;
};

} // namespace vnovla::platform
