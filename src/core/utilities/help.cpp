/*
 * Formats the program's version for display and finds the user guide to open. A readme beside the
 * program is preferred over the one in the installed documentation folder.
 */
#include "utilities/help.h"

#include <system_error>

namespace vnovla::utilities {

std::string versionNumber(const ProgramVersion& version)
{
    // Only the major number is followed by a dot, so version 1.2.10 gives "1.210".
    return std::to_string(version.major) + "." + std::to_string(version.minor) +
           std::to_string(version.revision);
}

std::string versionLabel(const ProgramVersion& version)
{
    return "Ver " + versionNumber(version);
}

std::filesystem::path installedDocumentationFolder()
{
    // The path is fixed when this file is compiled, by the VNOVLA_DOCUMENTATION_FOLDER macro.
    return VNOVLA_DOCUMENTATION_FOLDER;
}

bool guideInstalled(const std::filesystem::path& readme)
{
    std::error_code error;
    // The error_code overload keeps a missing or unreadable path from throwing. Any error counts
    // as not installed.
    return !readme.empty() && std::filesystem::is_regular_file(readme, error);
}

std::filesystem::path readmePath(const HelpFolders& folders)
{
    // An empty program folder would leave a bare relative "readme.txt", resolved against the
    // current directory, so it is skipped.
    if (!folders.programFolder.empty()) {
        auto beside = folders.programFolder / kReadmeFileName;
        std::error_code error;
        if (std::filesystem::is_regular_file(beside, error))
            return beside;
    }
    return folders.documentationFolder / kReadmeFileName;
}

} // namespace vnovla::utilities
