/*
 * Binds the launcher's two profile files to their fixed names in one program folder, and removes
 * the temporary files that killed writers left there: only names that match either file's
 * temporary pattern, only regular files that are not links, and only once they are old enough.
 */
#include "profile/profile_store.h"

#include <system_error>

namespace vnovla::profile {

ProfileStore::ProfileStore(const std::filesystem::path& programFolder)
    : programFolder_(programFolder), settings_(programFolder / kSettingsFileName),
      icons_(programFolder / kIconFileName)
{}

int ProfileStore::removeStaleTemporaryFiles(std::chrono::seconds minimumAge)
{
    // Only the writers' own temporary names: a user's ".Vnovla.ini.backup" or ".icon.ini.orig01"
    // is none of the launcher's business.
    const auto isTemporaryOf = [](const std::string& name, std::string_view file) {
        return isTemporaryNameOf(name, file);
    };
    int removed = 0;
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    // A folder that cannot be listed sets error and gives an empty loop, so the count is 0.
    for (const auto& entry : std::filesystem::directory_iterator(programFolder_, error)) {
        const std::string name = entry.path().filename().string();
        if (!isTemporaryOf(name, kSettingsFileName) && !isTemporaryOf(name, kIconFileName))
            continue;
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError))
            continue;
        const auto modified = entry.last_write_time(entryError);
        // With the default 60 s, a file last written 30 s ago is kept, and so is one whose time
        // cannot be read.
        if (entryError || now - modified < minimumAge)
            continue;
        if (std::filesystem::remove(entry.path(), entryError))
            ++removed;
    }
    return removed;
}

} // namespace vnovla::profile
