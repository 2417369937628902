/*
 * Lists the files that decide default applications, taken from the XDG environment, and reduces
 * their stat() results to one 64-bit FNV-1a value that DefaultApplicationFiles::stamp returns.
 * stamp reads the folders and builds the file list once, at its first call, then looks at the
 * files again at most once per recheck interval and returns the kept value in between. While the
 * newest file is younger than the settle interval the stamp carries an extra term, so it changes
 * once more after the files have settled.
 */
#include "platform/linux/default_application_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace vnovla::platform::linux_desktop {

namespace {

// Unset and empty both give "", so orDefault treats an empty variable as unset.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Empty parts are dropped: "a::b:" gives "a" and "b", and an empty text gives nothing. For
// "/usr/local/share/:/usr/share/" (29 characters) the first separator is at 17, giving
// "/usr/local/share/"; then start is 18, no separator is found, end is 29, giving "/usr/share/",
// and start 30 ends the loop.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// FNV-1a over the stat() fields that change when a file is written, replaced or removed.
class Fingerprint
{
public:
    // Feeds the value one byte at a time, lowest first, each xored in and then multiplied by the
    // FNV prime, so all eight bytes count, zero bytes too.
    void add(std::uint64_t value)
    {
        for (int shift = 0; shift < 64; shift += 8) {
            hash_ ^= (value >> shift) & 0xFF;
            hash_ *= 0x100000001b3ULL;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

} // namespace

XdgFolders XdgFolders::fromEnvironment()
{
    const std::string home = environment("HOME");
    const auto orDefault = [](std::string value, std::string fallback) {
        return value.empty() ? fallback : value;
    };
    XdgFolders folders;
    // XDG's defaults apply when a variable is unset or empty.
    folders.configHome = orDefault(environment("XDG_CONFIG_HOME"), home + "/.config");
    folders.configDirs = split(orDefault(environment("XDG_CONFIG_DIRS"), "/etc/xdg"), ':');
    folders.dataHome = orDefault(environment("XDG_DATA_HOME"), home + "/.local/share");
    folders.dataDirs =
        split(orDefault(environment("XDG_DATA_DIRS"), "/usr/local/share/:/usr/share/"), ':');
    // Lower-cased so that "GNOME" yields the file name "gnome-mimeapps.list".
    for (std::string desktop : split(environment("XDG_CURRENT_DESKTOP"), ':')) {
        std::transform(desktop.begin(), desktop.end(), desktop.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        folders.desktops.push_back(std::move(desktop));
    }
    return folders;
}

// Config home comes before the config dirs and data home before the data dirs; in each folder the
// desktop-specific lists come before mimeapps.list. With desktops {"kde"} and config home
// "/h/.config" the list starts "/h/.config/kde-mimeapps.list", "/h/.config/mimeapps.list".
std::vector<std::string> defaultApplicationFiles(const XdgFolders& folders)
{
    std::vector<std::string> files;
    const auto lists = [&](const std::string& folder) {
        for (const std::string& desktop : folders.desktops)
            files.push_back(folder + "/" + desktop + "-mimeapps.list");
        files.push_back(folder + "/mimeapps.list");
    };
    lists(folders.configHome);
    for (const std::string& folder : folders.configDirs)
        lists(folder);
    std::vector<std::string> dataFolders{folders.dataHome};
    dataFolders.insert(dataFolders.end(), folders.dataDirs.begin(), folders.dataDirs.end());
    for (const std::string& data : dataFolders) {
        const std::string applications = data + "/applications";
        lists(applications);
        // The folder itself: an entry added, removed or replaced (as packages do) changes it.
        files.push_back(applications);
        files.push_back(applications + "/defaults.list");
        files.push_back(applications + "/mimeinfo.cache");
        // Which type a document is, and so which program opens it.
        files.push_back(data + "/mime/mime.cache");
    }
    return files;
}

DefaultApplicationFiles::DefaultApplicationFiles(std::optional<XdgFolders> folders,
                                                 StampTiming timing)
    : folders_(std::move(folders)), timing_(timing)
{}

std::uint64_t DefaultApplicationFiles::stamp()
{
    const auto now = std::chrono::steady_clock::now();
    // The first call always computes, since checked_ is empty; later calls within recheck (1 s by
    // default) return the kept stamp without any stat().
    if (checked_ && now - *checked_ < timing_.recheck)
        return stamp_;
    checked_ = now;
    // Read only once: later changes to the environment do not change the files looked at.
    if (!folders_)
        folders_ = XdgFolders::fromEnvironment();
    if (files_.empty())
        files_ = defaultApplicationFiles(*folders_);

    Fingerprint fingerprint;
    std::int64_t newest = 0; // nanoseconds since the epoch
    for (const std::string& file : files_) {
        struct stat status = {};
        // A missing file adds a single 0 and an existing one adds 1 before its fields, so a file
        // appearing or vanishing changes the stamp.
        if (::stat(file.c_str(), &status) != 0) {
            fingerprint.add(0);
            continue;
        }
        // Modification time in nanoseconds since the epoch, kept to find the newest file.
        const std::int64_t modified =
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
            status.st_mtim.tv_nsec;
        newest = std::max(newest, modified);
        fingerprint.add(1);
        fingerprint.add(status.st_dev);
        fingerprint.add(status.st_ino);
        fingerprint.add(static_cast<std::uint64_t>(status.st_size));
        fingerprint.add(static_cast<std::uint64_t>(modified));
    }
    // The wall clock, because modification times are wall-clock times; the steady clock used for
    // rechecks cannot be compared with them.
    const std::int64_t wallNow = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    // A file written at t gives, at t+1 s, a stamp with this extra term and, at t+3 s, one without
    // it (settle 2 s), so the stamp changes again though no file did. A modification time ahead of
    // the clock also adds it; when no file exists, newest stays 0 and it is never added.
    if (wallNow - newest < std::chrono::nanoseconds(timing_.settle).count())
        fingerprint.add(0x5e771e);
    stamp_ = fingerprint.value();
    return stamp_;
}

} // namespace vnovla::platform::linux_desktop
