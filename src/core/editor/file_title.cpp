#include "editor/file_title.h"

#include "pages/path_procedures.h"

#include <algorithm>

namespace vnovla::editor {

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
    if (path.empty() || pages::GetFolder(path).size() == path.size())
        return {};
    std::string title = pages::GetFileName(path);
    if (characterCount(title) >= kFileTitleLimit)
        return {};
    return title;
}

} // namespace vnovla::editor
