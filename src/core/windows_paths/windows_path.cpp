/*
 * Turns Windows-style path text (drive letters, known %VARIABLES%, "\\?\" long-name paths and
 * "\\server\share" network paths) into local paths, asking a WindowsSystem about environment
 * variables, entries, folder listings and mounts. WindowsPathResolver::resolve checks its own
 * cache, then optionally a process-wide table of results from the last two seconds, and only then
 * calls resolveUncached. resolveUncached expands variables, splits and normalises the names and
 * hands drive paths to resolveOnDrive. resolveOnDrive tries the mapped folder, then Wine's drive,
 * then the system's Windows mounts, matching each name through lookUp. Failures come back as a
 * Resolution carrying a Problem, which problemText turns into a message; splitCommandLine
 * separately splits a command line by backslash-and-quote rules.
 */
#include "windows_paths/windows_path.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <utility>

namespace vnovla::windows_paths {

namespace {

// ASCII only; a byte of a multi-byte UTF-8 sequence is never a letter here.
bool isLetter(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

// ASCII only: every other byte, including UTF-8 bytes, is returned unchanged.
char upper(char character)
{
    return (character >= 'a' && character <= 'z') ? static_cast<char>(character - 'a' + 'A')
                                                  : character;
}

bool isSeparator(char character)
{
    return character == '\\' || character == '/';
}

// Sizes are compared first, so the loop never reads past the shorter view; non-ASCII bytes must
// match exactly.
bool equalsIgnoringAsciiCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (upper(left[index]) != upper(right[index]))
            return false;
    }
    return true;
}

// The next code point of UTF-8 text; a byte that starts no valid sequence stands for itself,
// so damaged names still compare byte for byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at)
{
    // Cast to unsigned so lead bytes of 0x80 and above compare as positive values.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    char32_t value = lead;
    // Lead bytes 0xC0–0xDF start two-byte sequences, 0xE0–0xEF three-byte and 0xF0–0xF7 four-byte;
    // continuation bytes and 0xF8 and above fall through as single bytes.
    if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        value = lead & 0x07u;
    }
    // A sequence cut off by the end of the text gives back only its lead byte and moves one byte
    // on.
    if (length == 1 || at + length > text.size()) {
        ++at;
        return lead;
    }
    for (std::size_t index = 1; index < length; ++index) {
        const auto next = static_cast<unsigned char>(text[at + index]);
        // On a byte that is not a continuation (10xxxxxx) only the lead is consumed, so that byte
        // is read afresh on the next call.
        if ((next & 0xC0u) != 0x80u) {
            ++at;
            return lead;
        }
        // Each continuation adds six bits: "é" is 0xC3 0xA9, giving 0x03, then (0x03 << 6) | 0x29
        // = 0xE9.
        value = (value << 6) | (next & 0x3Fu);
    }
    at += length;
    return value;
}

// Windows compares names through its upper-case table; these are the letters a profile's
// names hold in practice: Latin (with the Latin-1 accents), Greek, Cyrillic and the
// full-width Latin of Japanese text.
char32_t folded(char32_t character)
{
    // Upper-case letters move 0x20 up to their lower-case form: 'A' to 'a', U+00C9 to U+00E9,
    // U+0391 to U+03B1, U+0410 to U+0430; U+00D7, which is not a letter, and the unassigned U+03A2
    // are left out.
    if ((character >= U'A' && character <= U'Z') ||
        (character >= 0xC0 && character <= 0xDE && character != 0xD7) ||
        (character >= 0x391 && character <= 0x3A9 && character != 0x3A2) ||
        (character >= 0x410 && character <= 0x42F) || (character >= 0xFF21 && character <= 0xFF3A))
        return character + 0x20;
    // U+0400–U+040F fold 0x50 up, into U+0450–U+045F.
    if (character >= 0x400 && character <= 0x40F)
        return character + 0x50;
    return character;
}

// Walks both names one code point at a time; they match only if every pair folds alike and both
// end together, so "Ab" and "abc" differ.
bool sameNameIgnoringCase(std::string_view left, std::string_view right)
{
    std::size_t atLeft = 0;
    std::size_t atRight = 0;
    while (atLeft < left.size() && atRight < right.size()) {
        if (folded(nextCodePoint(left, atLeft)) != folded(nextCodePoint(right, atRight)))
            return false;
    }
    return atLeft == left.size() && atRight == right.size();
}

struct Variable
{
    std::string_view name;
    std::string_view windowsPath; // "{user}" stands for the Wine user's name
};

// Where Wine keeps what the variables name, inside its drive C:.
constexpr std::array kVariables = {
    Variable{"USERPROFILE", "C:\\users\\{user}"},
    Variable{"APPDATA", "C:\\users\\{user}\\AppData\\Roaming"},
    Variable{"LOCALAPPDATA", "C:\\users\\{user}\\AppData\\Local"},
    Variable{"TEMP", "C:\\users\\{user}\\AppData\\Local\\Temp"},
    Variable{"TMP", "C:\\users\\{user}\\AppData\\Local\\Temp"},
    Variable{"HOMEDRIVE", "C:"},
    Variable{"SYSTEMDRIVE", "C:"},
    Variable{"HOMEPATH", "\\users\\{user}"},
    Variable{"USERNAME", "{user}"},
    Variable{"WINDIR", "C:\\windows"},
    Variable{"SYSTEMROOT", "C:\\windows"},
    Variable{"PROGRAMFILES", "C:\\Program Files"},
    Variable{"PROGRAMW6432", "C:\\Program Files"},
    Variable{"PROGRAMFILES(X86)", "C:\\Program Files (x86)"},
    Variable{"COMMONPROGRAMFILES", "C:\\Program Files\\Common Files"},
    Variable{"PROGRAMDATA", "C:\\ProgramData"},
    Variable{"ALLUSERSPROFILE", "C:\\ProgramData"},
    Variable{"PUBLIC", "C:\\users\\Public"},
};

// Case-insensitive linear search; the pointer returned points into the static table, so it stays
// valid for the whole program.
const Variable* findVariable(std::string_view name)
{
    for (const Variable& variable : kVariables) {
        if (equalsIgnoringAsciiCase(variable.name, name))
            return &variable;
    }
    return nullptr;
}

// Replaces the known variables; unknown ones stay as written, as Windows leaves them.
// expanded tells whether any was replaced.
std::string expandVariables(std::string_view text, std::string_view user, bool& expanded)
{
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        // Each round looks for a pair of '%' signs starting at at.
        const std::size_t open = text.find('%', at);
        // With no opening '%', close is npos as well, so both cases end the same way.
        const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
        // No complete pair is left: the rest is copied as written.
        if (close == std::string_view::npos) {
            result += text.substr(at);
            break;
        }
        result += text.substr(at, open - at);
        // The name between the signs; "%%" gives an empty name, which is never found.
        const Variable* variable = findVariable(text.substr(open + 1, close - open - 1));
        if (!variable) {
            // The second '%' may open the next variable.
            result += '%';
            // Resuming at the second '%' rescans it as a possible opener: "50%%APPDATA%" keeps
            // "50%" and still expands APPDATA.
            at = open + 1;
            continue;
        }
        std::string_view value = variable->windowsPath;
        // Every "{user}" in the value is replaced; 6 is the length of "{user}".
        for (std::size_t brace; (brace = value.find("{user}")) != std::string_view::npos;) {
            result += value.substr(0, brace);
            result += user;
            value.remove_prefix(brace + 6);
        }
        result += value;
        // Only ever set to true, so the caller must start it at false.
        expanded = true;
        at = close + 1;
    }
    return result;
}

// A '/' is added unless the path already ends in one; an empty root gives a leading '/', so
// joined({}, {"a", "b"}) is "/a/b".
std::string joined(const std::string& root, const std::vector<std::string>& names)
{
    std::string path = root;
    for (const std::string& name : names) {
        if (path.empty() || path.back() != '/')
            path += '/';
        path += name;
    }
    return path;
}

enum class Lookup {
    Found,
    Missing,
    Ambiguous,
};

// The path of names under root, each matched exactly where it exists and regardless of case
// only where it does not.
Lookup lookUp(const WindowsSystem& system, const std::string& root,
              const std::vector<std::string>& names, bool folder, std::string& found,
              std::string& ambiguity)
{
    // A path asked for as a folder must be a folder; otherwise a file or a folder will do.
    const auto fits = [folder](EntryType type) {
        return type == EntryType::Folder || (!folder && type == EntryType::File);
    };
    // Paths as Windows spelt them usually match as they are: one question.
    std::string path = joined(root, names);
    // One entry check for the whole path before any listing.
    if (fits(system.entry(path))) {
        found = std::move(path);
        return Lookup::Found;
    }
    // Slow path: rebuilds the path name by name from the root.
    path = root;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& name = names[index];
        std::string exact = joined(path, {name});
        // An entry of any type under the exact spelling is taken as it stands, without listing the
        // folder.
        if (system.entry(exact) != EntryType::None) {
            path = std::move(exact);
            continue;
        }
        std::vector<std::string> matches;
        // Every listed name whose folded code points equal the wanted name is a candidate.
        for (std::string& candidate : system.list(path)) {
            if (sameNameIgnoringCase(candidate, name))
                matches.push_back(std::move(candidate));
        }
        if (matches.empty())
            return Lookup::Missing;
        // Two or more candidates stop the lookup at this level; ambiguity holds each candidate's
        // full path, one per line.
        if (matches.size() > 1) {
            ambiguity = joined(path, {matches[0]});
            for (std::size_t other = 1; other < matches.size(); ++other)
                ambiguity += "\n" + joined(path, {matches[other]});
            return Lookup::Ambiguous;
        }
        path = joined(path, {matches.front()});
    }
    // The walk accepts any entry on the way, so the last one is checked against the wanted type
    // here.
    if (!fits(system.entry(path)))
        return Lookup::Missing;
    found = std::move(path);
    return Lookup::Found;
}

// Keeps ASCII letters, digits, "-._~" and '/' and writes every other byte as %XX in upper-case
// hex: a space becomes %20 and "é" becomes %C3%A9.
std::string percentEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (isLetter(character) || (character >= '0' && character <= '9') || character == '-' ||
            character == '.' || character == '_' || character == '~' || character == '/') {
            encoded += character;
            continue;
        }
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 0x0F];
    }
    return encoded;
}

// Case is ignored in ASCII only, which is enough for the file extensions checked below.
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           equalsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace

// Three forms count: a letter and ':' ("C:" alone included), a leading "\\" (which also covers
// "\\?\"), or text starting with a %NAME% that is in kVariables; "%FOO%\x" does not count.
bool isWindowsPath(std::string_view text)
{
    if (text.size() >= 2 && isLetter(text[0]) && text[1] == ':')
        return true;
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\')
        return true;
    if (!text.empty() && text.front() == '%') {
        const std::size_t close = text.find('%', 1);
        return close != std::string_view::npos && findVariable(text.substr(1, close - 1));
    }
    return false;
}

// True for names ending in .exe, .bat, .com or .msi, in any case.
bool isWindowsProgramName(std::string_view path)
{
    return endsWithIgnoringCase(path, ".exe") || endsWithIgnoringCase(path, ".bat") ||
           endsWithIgnoringCase(path, ".com") || endsWithIgnoringCase(path, ".msi");
}

bool isShortcutName(std::string_view path)
{
    return endsWithIgnoringCase(path, ".lnk");
}

WindowsPathResolver::WindowsPathResolver(const WindowsSystem& system,
                                         std::function<std::string(char)> mappedFolder,
                                         Sharing sharing)
    : system_(system), mappedFolder_(std::move(mappedFolder)), sharing_(sharing)
{}

// A set but empty WINEPREFIX is ignored; without HOME the result is "/.wine".
std::string WindowsPathResolver::winePrefix() const
{
    if (auto prefix = system_.variable("WINEPREFIX"); prefix && !prefix->empty())
        return *prefix;
    const auto home = system_.variable("HOME");
    return (home ? *home : std::string()) + "/.wine";
}

// USER first, then LOGNAME, then "user" when neither is set or both are empty.
std::string WindowsPathResolver::userName() const
{
    // Wine names the user's folder after the Unix user.
    if (auto user = system_.variable("USER"); user && !user->empty())
        return *user;
    if (auto user = system_.variable("LOGNAME"); user && !user->empty())
        return *user;
    return "user";
}

// drive is expected in upper case: 'C' becomes "<prefix>/dosdevices/c:", which counts only if it
// is a folder.
std::string WindowsPathResolver::wineDrive(char drive) const
{
    const std::string prefix = winePrefix();
    std::string link = prefix + "/dosdevices/";
    link += static_cast<char>(drive - 'A' + 'a');
    link += ':';
    if (system_.entry(link) == EntryType::Folder)
        return link;
    // A prefix whose dosdevices went missing still keeps drive C: where Wine makes it.
    if (drive == 'C' && system_.entry(prefix + "/dosdevices") == EntryType::None &&
        system_.entry(prefix + "/drive_c") == EntryType::Folder)
        return prefix + "/drive_c";
    // Empty means Wine has no folder for this drive.
    return {};
}

// mounts_ is filled on the first call and reused for the rest of this resolver's life.
const std::vector<std::string>& WindowsPathResolver::mounts() const
{
    // Asked only when a drive is neither mapped nor Wine's, and then once per resolver.
    if (!mounts_)
        mounts_ = system_.windowsMounts();
    return *mounts_;
}

namespace {

// What recent page draws resolved, for the draws that follow within moments (paging back and
// forth): a file that appears or goes meanwhile shows at the next draw after that. Launches
// never use it.
struct RecentResolution
{
    // The result handed out again for the same shared key.
    Resolution resolution;
    // When it was stored, compared against kRecentFor.
    std::chrono::steady_clock::time_point when;
};
// Stored results older than this are ignored but left in place until overwritten or cleared.
constexpr auto kRecentFor = std::chrono::seconds(2);
// Once this many keys are held the whole table is emptied, not just the oldest.
constexpr std::size_t kMostRecent = 4096;

// A function-local static, so every resolver in the process shares one table.
std::unordered_map<std::string, RecentResolution>& recentResolutions()
{
    static std::unordered_map<std::string, RecentResolution> recent;
    return recent;
}

} // namespace

Resolution WindowsPathResolver::resolve(std::string_view windowsPath) const
{
    // The per-resolver cache never expires, so one resolver gives the same answer for the same
    // text every time.
    const std::string key(windowsPath);
    if (const auto known = cache_.find(key); known != cache_.end())
        return known->second;
    // Shared between draws: the same text means the same file only for the same prefix and
    // the same mapping of its drive.
    std::string sharedKey;
    const auto now = std::chrono::steady_clock::now();
    // Only resolvers built with Sharing::RecentDraws read or write the shared table.
    if (sharing_ == Sharing::RecentDraws) {
        sharedKey = key + '\n' + winePrefix();
        // The mapped folder is part of the key only for text starting with a letter and ':', and
        // only when a mapping function exists.
        if (key.size() >= 2 && key[1] == ':' && isLetter(key[0]) && mappedFolder_)
            sharedKey += '\n' + mappedFolder_(upper(key[0]));
        auto& recent = recentResolutions();
        if (const auto known = recent.find(sharedKey);
            known != recent.end() && now - known->second.when < kRecentFor) {
            // A shared hit is copied into this resolver's cache, so later calls do not depend on
            // its age.
            cache_.emplace(key, known->second.resolution);
            return known->second.resolution;
        }
    }
    Resolution resolution = resolveUncached(windowsPath);
    // Failed resolutions are cached too, so a missing file is not looked for again by this
    // resolver.
    cache_.emplace(key, resolution);
    if (sharing_ == Sharing::RecentDraws) {
        auto& recent = recentResolutions();
        if (recent.size() >= kMostRecent)
            recent.clear();
        // A new result replaces any stale entry under the same key and restarts its two seconds.
        recent[sharedKey] = {resolution, now};
    }
    return resolution;
}

Resolution WindowsPathResolver::resolveNetworkPath(std::string_view text) const
{
    // "\\server\share\rest": the server and the share are both needed.
    std::vector<std::string> names;
    std::string current;
    // Running to text.size() flushes the last name; doubled separators give empty names, which are
    // dropped.
    for (std::size_t at = 2; at <= text.size(); ++at) {
        if (at == text.size() || isSeparator(text[at])) {
            if (!current.empty())
                names.push_back(std::move(current));
            current.clear();
            continue;
        }
        current += text[at];
    }
    // On failure the path stays the original text.
    Resolution resolution{Problem::None, std::string(text), false, {}};
    // "\\srv" alone names no share.
    if (names.size() < 2) {
        resolution.problem = Problem::IncompleteNetworkPath;
        return resolution;
    }
    // Checked only after the text is known to be complete, so an incomplete path is reported
    // first.
    if (!system_.opensNetworkShares()) {
        resolution.problem = Problem::NetworkSharesUnsupported;
        return resolution;
    }
    // "smb:/" plus the leading '/' that joined adds gives the two slashes of the scheme.
    resolution.path = "smb:/" + percentEncoded(joined({}, names));
    resolution.networkShare = true;
    return resolution;
}

Resolution WindowsPathResolver::resolveUncached(std::string_view original) const
{
    // Every failure below keeps the original text as its path.
    Resolution failed{Problem::None, std::string(original), false, {}};
    // "\\?\C:\..." is a drive path written for long names.
    std::string_view text = original;
    // Stripping "\\?\" lets "\\?\C:\x" resolve as "C:\x".
    if (text.substr(0, 4) == "\\\\?\\")
        text.remove_prefix(4);
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\')
        return resolveNetworkPath(text);

    bool expanded = false;
    // Variables are expanded before the drive checks, so "%APPDATA%\x" becomes a C: path.
    const std::string written = expandVariables(text, userName(), expanded);
    // Expanded values all point into Wine's drive C:, so without the prefix folder nothing could
    // be found; the prefix becomes the detail.
    if (expanded && system_.entry(winePrefix()) != EntryType::Folder) {
        failed.problem = Problem::NoWinePrefix;
        failed.detail = winePrefix();
        return failed;
    }
    // Text with no letter and ':' at the start, such as "%FOO%\x" with FOO unknown, is reported as
    // an unknown drive.
    if (written.size() < 2 || !isLetter(written[0]) || written[1] != ':') {
        failed.problem = Problem::UnknownDrive;
        return failed;
    }
    if (written.size() == 2) {
        failed.problem = Problem::DriveOnly;
        return failed;
    }
    // "C:foo" is relative to the drive's current folder, which is not known here.
    if (!isSeparator(written[2])) {
        failed.problem = Problem::DriveRelative;
        return failed;
    }
    std::vector<std::string> names;
    std::string current;
    // Runs to written.size() to flush the last name; "." and empty names are dropped and ".."
    // removes the previous name: "C:\a\.\b\..\c\" gives a, c.
    for (std::size_t at = 3; at <= written.size(); ++at) {
        if (at < written.size() && !isSeparator(written[at])) {
            current += written[at];
            continue;
        }
        if (current == "..") {
            if (names.empty()) {
                // ".." above the drive's top folder is refused rather than ignored.
                failed.problem = Problem::EscapesDrive;
                return failed;
            }
            names.pop_back();
        } else if (!current.empty() && current != ".") {
            names.push_back(std::move(current));
        }
        current.clear();
    }
    // A trailing separator asks for a folder; "C:\" gives no names and a folder.
    const bool folder = isSeparator(written.back());
    // Expanded paths are looked for only on Wine's drive, since their values were written for it.
    Resolution resolution = resolveOnDrive(upper(written[0]), names, folder, expanded);
    // A failed resolution reports the text as written, not its expanded form.
    if (resolution.problem != Problem::None)
        resolution.path = std::string(original);
    return resolution;
}

Resolution WindowsPathResolver::resolveOnDrive(char drive, const std::vector<std::string>& names,
                                               bool folder, bool wineOnly) const
{
    Resolution resolution;
    // A page's paths mostly share a drive: its places are looked for once per resolver.
    const auto key =
        static_cast<std::size_t>(static_cast<unsigned char>(drive)) * 2 + (wineOnly ? 1 : 0);
    if (!drives_.contains(key)) {
        DrivePlaces places;
        // The mapping is skipped for Wine-only lookups; a mapping that is not a folder is
        // remembered as missing instead of being tried.
        if (!wineOnly && mappedFolder_) {
            if (std::string mapped = mappedFolder_(drive); !mapped.empty()) {
                if (system_.entry(mapped) == EntryType::Folder)
                    places.roots.push_back(std::move(mapped));
                else
                    places.missingMapping = std::move(mapped);
            }
        }
        // Wine's drive comes after the mapped folder, so a mapping wins when both hold the path.
        if (std::string wine = wineDrive(drive); !wine.empty())
            places.roots.push_back(std::move(wine));
        drives_.emplace(key, std::move(places));
    }
    const DrivePlaces& places = drives_.at(key);
    const std::string& missingMapping = places.missingMapping;
    // A copy, because the mounts are appended to it below.
    std::vector<std::string> roots = places.roots;
    // The first root that finds the path, or finds it ambiguous, ends the search; lookUp writes
    // resolution.path only when it finds the path.
    const auto tryRoots = [&](const std::vector<std::string>& candidates) {
        for (const std::string& root : candidates) {
            std::string ambiguity;
            switch (lookUp(system_, root, names, folder, resolution.path, ambiguity)) {
            case Lookup::Found:
                return true;
            case Lookup::Ambiguous:
                // An ambiguity is not retried on later roots; the detail lists the candidates.
                resolution = {Problem::Ambiguous, {}, false, std::move(ambiguity)};
                return true;
            case Lookup::Missing:
                break;
            }
        }
        return false;
    };
    if (tryRoots(roots))
        return resolution;
    // The mounts are looked at only once the mapping and Wine have not held the path.
    if (!wineOnly) {
        const std::vector<std::string>& mounted = mounts();
        if (tryRoots(mounted))
            return resolution;
        // The mounts count as roots only to tell NotFound from UnknownDrive.
        roots.insert(roots.end(), mounted.begin(), mounted.end());
    }
    // A missing mapping is reported ahead of NotFound, even when other roots were searched.
    if (!missingMapping.empty())
        return {Problem::MappedFolderMissing, {}, false, missingMapping};
    if (!roots.empty())
        return {Problem::NotFound, {}, false, {}};
    // Reached only with no roots at all: a prefix folder holding neither dosdevices nor drive_c is
    // reported as broken.
    const std::string prefix = winePrefix();
    if (system_.entry(prefix) == EntryType::Folder &&
        system_.entry(prefix + "/dosdevices") == EntryType::None &&
        system_.entry(prefix + "/drive_c") == EntryType::None)
        return {Problem::WinePrefixBroken, {}, false, prefix};
    return {Problem::UnknownDrive, {}, false, {}};
}

// Text that is not a Windows path comes back unchanged; a failed resolution gives back the
// original text, since resolveUncached keeps it as the path.
std::string usablePath(std::string_view text, const std::string& mappedFolder)
{
    if (!isWindowsPath(text))
        return std::string(text);
    // The resolver asks only for the letter of this one path.
    const WindowsPathResolver resolver(currentSystem(),
                                       [&mappedFolder](char) { return mappedFolder; });
    return resolver.resolve(text).path;
}

// Problem::None gives an empty Text; every other problem gives the registered text followed by the
// reason.
texts::Text problemText(const Resolution& resolution, std::string_view registered)
{
    texts::Text reason;
    // The detail, when there is one, goes on its own line under the sentence.
    const auto withDetail = [&](texts::Text sentence) {
        reason = resolution.detail.empty()
                     ? std::move(sentence)
                     : texts::Text("%1\n%2").arg(std::move(sentence)).arg(resolution.detail);
    };
    bool hint = false;
    switch (resolution.problem) {
    case Problem::None:
        return {};
    case Problem::DriveOnly:
        reason = VNOVLA_TEXT("ドライブ名だけで、ファイルやフォルダの名前がありません。");
        break;
    case Problem::DriveRelative:
        reason =
            VNOVLA_TEXT("ドライブ名の後に「\\」がなく、どのフォルダから数えるのかわかりません。");
        break;
    case Problem::EscapesDrive:
        reason = VNOVLA_TEXT("「..」がドライブの一番上のフォルダより上を指しています。");
        break;
    case Problem::UnknownDrive:
        reason =
            VNOVLA_TEXT("このドライブに当たるフォルダがありません（Vnovla.ini の [Drives]、Wine "
                        "のドライブ、マウントされた Windows のディスクのどれにもありません）。");
        hint = true;
        break;
    case Problem::NotFound:
        reason = VNOVLA_TEXT("このドライブに当たるフォルダのどれにも、このファイルはありません。");
        hint = true;
        break;
    case Problem::MappedFolderMissing:
        withDetail(VNOVLA_TEXT("Vnovla.ini の [Drives] で割り当てたフォルダがありません:"));
        hint = true;
        break;
    case Problem::WinePrefixBroken:
        withDetail(
            VNOVLA_TEXT("Wine の環境に dosdevices フォルダも drive_c フォルダもありません:"));
        hint = true;
        break;
    case Problem::NoWinePrefix:
        withDetail(VNOVLA_TEXT("環境変数の置き換え先になる Wine の環境がありません:"));
        break;
    case Problem::Ambiguous:
        withDetail(
            VNOVLA_TEXT("大文字と小文字だけが違う名前が複数あり、どれを開くか決められません:"));
        break;
    case Problem::NetworkSharesUnsupported:
        reason =
            VNOVLA_TEXT("ネットワーク上の場所を開くには、デスクトップの smb 対応（gvfs-backends "
                        "パッケージ）が必要です。");
        break;
    case Problem::IncompleteNetworkPath:
        reason = VNOVLA_TEXT("ネットワーク上の場所には、サーバー名と共有名の両方が必要です。");
        break;
    }
    texts::Text text(VNOVLA_TEXT("次の項目を開けません。\n%1\n%2"));
    text.arg(registered).arg(std::move(reason));
    // The drive-mapping advice is added only for problems about where a drive's folders are.
    if (hint)
        return texts::Text("%1\n%2")
            .arg(std::move(text))
            .arg(texts::Text(VNOVLA_TEXT(
                "ドライブの場所は Vnovla.ini の [Drives] に「C=/mnt/windows」のように書いて割り"
                "当てます（vnovla-profile set Vnovla.ini Drives C /mnt/windows）。")));
    return text;
}

// Splits on spaces and tabs outside double quotes: "\"C:\\Program Files\\x.exe\" -v" gives two
// arguments.
std::vector<std::string> splitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t at = 0; at < commandLine.size(); ++at) {
        const char character = commandLine[at];
        if (character == '\\') {
            std::size_t count = 0;
            // Counts the whole run of backslashes, leaving at on the first character after it.
            while (at < commandLine.size() && commandLine[at] == '\\') {
                ++count;
                ++at;
            }
            inArgument = true;
            if (at < commandLine.size() && commandLine[at] == '"') {
                // 2n backslashes and a quote: n backslashes, the quote groups; 2n+1: n
                // backslashes and a quote character.
                current.append(count / 2, '\\');
                // Three backslashes before a quote give one backslash and a literal quote.
                if (count % 2 == 1)
                    current += '"';
                else
                    quoted = !quoted;
            } else {
                current.append(count, '\\');
                // Steps back so the loop's increment lands on the character after the backslashes.
                --at;
            }
            continue;
        }
        if (character == '"') {
            inArgument = true;
            // Inside quotes, "" gives one literal quote and stays quoted.
            if (quoted && at + 1 < commandLine.size() && commandLine[at + 1] == '"') {
                current += '"';
                ++at;
                continue;
            }
            quoted = !quoted;
            continue;
        }
        if ((character == ' ' || character == '\t') && !quoted) {
            // Runs of whitespace give no empty arguments, while "" sets inArgument and so still
            // gives an empty one.
            if (inArgument)
                arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        current += character;
    }
    // The last argument has no whitespace after it to end it.
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

} // namespace vnovla::windows_paths
