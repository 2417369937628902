#pragma once

#include <string>
#include <string_view>

namespace vnovla::pages {

// Titles of this many characters or more do not fit the title buffer and give no title.
// Characters, not bytes: a Linux name holds at most 255 bytes, so 84 Japanese characters
// (252 bytes of UTF-8) are an ordinary name, and names may hold characters that no ANSI code
// page has.
inline constexpr std::size_t kFileTitleLimit = 250;

// The name a file manager shows for path: its last component. None for an empty path, for a
// path ending in a separator (it names no last component: the editor's path is still being
// typed) and for a name too long for the title buffer. A dropped folder that ends in a
// separator is a whole name: trim it first (withoutTrailingSeparators).
std::string fileTitle(std::string_view path);

// path without the separators that end it; "/" stays the root.
std::string_view withoutTrailingSeparators(std::string_view path);

} // namespace vnovla::pages
