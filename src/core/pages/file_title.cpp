/*
 * Gives the name a file manager shows for a path, limited by its length in UTF-8 characters, and
 * trims the slashes that end a path.
 */
#include "pages/file_title.h"

#include "pages/path_procedures.h"

#include <algorithm>

namespace vnovla::pages {

namespace {

// Characters of UTF-8 text: every byte but the continuation bytes (10xxxxxx) starts one.
std::size_t characterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    }));
}

} // namespace

std::string fileTitle(std::string_view path)
{
    // A folder part as long as the whole path leaves no name after it.
    if (path.empty() || GetFolder(path).size() == path.size())
        return {};
    std::string title = GetFileName(path);
    // 249 characters pass; 250 or more give no title.
    if (characterCount(title) >= kFileTitleLimit)
        return {};
    return title;
}

std::string_view withoutTrailingSeparators(std::string_view path)
{
    // Stopping at one character keeps "/" as the root.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

} // namespace vnovla::pages
