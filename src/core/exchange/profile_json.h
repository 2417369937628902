#pragma once

#include "profile/profile_file.h"
#include "texts/text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla::exchange {

// The largest document an import reads: a full profile of 1001 pages with long paths stays
// far below it, and a runaway input is refused before it is parsed.
inline constexpr std::size_t kMaxImportBytes = std::size_t{16} * 1024 * 1024;
inline constexpr int kHighestPossiblePage = 1000;

// Every page up to the highest one with its title and its registered buttons, from the
// settings file and the icon file:
// {"version": 1, "highestPage": 15, "pages": [{"page": 0, "title": "...",
//  "buttons": [{"slot": 0, "path": "...", "tooltip": "...", "icon": "0",
//               "iconFile": "..."}]}]}
// Values are as the launcher reads them; "iconFile" only where the button has one.
std::string exportJson(profile::ProfileFile& settings, profile::ProfileFile& icons);

// What an import writes, or why it is refused: the first invalid entry ("pages[2].buttons[0]
// .slot") and the reason. Each listed page is replaced whole: its title and all ten slots,
// slots the document leaves out becoming free. The icon file is written only when some button
// of the document has an "iconFile": a document made before buttons carried one leaves the
// pictures as they are.
struct ImportPlan
{
    std::vector<profile::ProfileWrite> writes;
    std::vector<profile::ProfileWrite> iconWrites;
    texts::Text error;
};
ImportPlan planImport(std::string_view json, profile::ProfileFile& settings,
                      profile::ProfileFile& icons);

// Checks the whole document and writes it, each file as one replacement after its backup,
// or refuses it whole, leaving both files as they were. The settings file is written first;
// when the icon file then cannot be written, the settings are put back as they were.
profile::WriteStatus importJson(std::string_view json, profile::ProfileFile& settings,
                                profile::ProfileFile& icons);

} // namespace vnovla::exchange
