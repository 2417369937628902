/*
 * Keeps time-stamped backups of a profile in a folder named backup beside it, lists them and reads
 * one back. backUp names each backup stem, stamp, extension, and makes it a hard link to the
 * profile where the file system allows, otherwise a fully written copy. It never replaces an
 * existing name, then deletes the oldest backups beyond keep. Work inside the folder goes through
 * a descriptor opened without following a link, and entries are reached relative to it. originalOf
 * reverses the naming, and readBackup uses it to refuse any file that is not a backup in such a
 * folder.
 */
#include "profile/profile_backup.h"

#include "profile/file_size_signal.h"
#include "profile/profile_file.h"
#include "profile/system_error.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace vnovla::profile {
namespace {

// "-YYYYMMDD-HHMMSS-mmm"
constexpr std::size_t kStampLength = 20;
constexpr const char* kBackupFolderName = "backup";

// Checks the fixed layout: dashes at positions 0, 9 and 16, and digits at the other 17 places.
bool isStamp(std::string_view text)
{
    if (text.size() != kStampLength)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 0 || i == 9 || i == 16;
        if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9'))
            return false;
    }
    return true;
}

// Local time plus the milliseconds of the same instant, in fixed-width fields so that stamps of
// one clock compare as text in time order.
std::string stamp(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[96];
    std::snprintf(text, sizeof text, "-%04d%02d%02d-%02d%02d%02d-%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// Builds the Io status the user sees, naming the folder, what failed and the system's words for
// error; the folder and the error also go into the status itself.
WriteStatus failure(const std::filesystem::path& folder, const char* what, int error)
{
    return WriteStatus::failure(
        WriteStatus::Code::Io,
        texts::Text(
            VNOVLA_TEXT("バックアップを「%1」に作成できないため、変更を中止しました（%2: %3）。"))
            .arg(folder.string())
            .arg(texts::Text(what))
            .arg(systemErrorText(error)),
        folder.string(), error);
}

// Owns one file descriptor and closes it when destroyed. release hands it back so a caller can
// close it itself and check the result.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The backup folder, opened without following a link in its place.
int openFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info
    {
    };
    // A link to a folder is refused as "not a folder"; say what it is.
    if (fd < 0 && errno == ENOTDIR && ::lstat(folder.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        errno = ELOOP;
    // Returns -1 with errno set on failure; otherwise the caller owns the descriptor.
    return fd;
}

// The name must be exactly stem, a valid stamp and extension. For a profile a.ini, that is 1 + 20
// + 4 = 25 characters, so a name such as ab plus a stamp is not counted.
bool isBackupNameOf(std::string_view name, std::string_view stem, std::string_view extension)
{
    return name.size() == stem.size() + kStampLength + extension.size() && name.starts_with(stem) &&
           name.ends_with(extension) && isStamp(name.substr(stem.size(), kStampLength));
}

// The names of the file's backups in the opened folder, regular files only, oldest first.
std::vector<std::string> backupNames(int folder, const std::filesystem::path& profile)
{
    std::vector<std::string> names;
    // closedir closes the descriptor fdopendir was given, so it gets a duplicate and the caller's
    // folder descriptor stays open.
    const int listed = ::dup(folder);
    DIR* const entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    // A folder that cannot be read lists nothing rather than failing.
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    const std::string stem = profile.stem().string();
    const std::string extension = profile.extension().string();
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (!isBackupNameOf(name, stem, extension))
            continue;
        struct stat info
        {
        };
        // Checked without following links, so a link or folder under a backup's name is neither
        // listed nor later deleted as an old backup.
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            names.emplace_back(name);
    }
    ::closedir(entries);
    // The names differ only in their stamps, so text order is stamp order, oldest first.
    std::sort(names.begin(), names.end());
    return names;
}

// Repeats short writes until every byte is out. EINTR retries; any other error, or a write of zero
// bytes, returns false.
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// A name for a temporary copy in the folder that nothing else uses yet, created exclusively.
int createTemporary(int folder, const std::string& name, std::string& temporary)
{
    // Fills each 'X' of the pattern for name with a letter, advancing a seed made from the clock
    // and the process id once per letter, and tries up to 100 names.
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string pattern = temporaryPatternOf(name);
        for (char& c : pattern) {
            if (c != 'X')
                continue;
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            c = kLetters[(seed >> 33) % (sizeof kLetters - 1)];
        }
        // O_EXCL with O_NOFOLLOW refuses any existing entry, a link included, so the file opened
        // is always a new one.
        const int fd = ::openat(folder, pattern.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Any outcome except a name already taken ends the search: the descriptor, or -1 with
        // errno from openat. temporary is set in both cases.
        if (fd >= 0 || errno != EEXIST) {
            temporary = std::move(pattern);
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// A copy for file systems without hard links, complete on disk before it gets its name,
// which must still be free: an existing backup is never replaced. Sets errno on failure.
bool copyInto(const std::filesystem::path& profile, int folder, const std::string& name)
{
    // O_NONBLOCK keeps the open from waiting should the path be a FIFO; fstat then refuses
    // anything but a regular file.
    Descriptor in(::open(profile.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat source
    {
    };
    if (in.get() < 0 || ::fstat(in.get(), &source) != 0)
        return false;
    if (!S_ISREG(source.st_mode)) {
        errno = EINVAL;
        return false;
    }
    std::string temporary;
    Descriptor out(createTemporary(folder, name, temporary));
    if (out.get() < 0)
        return false;
    // Removes the unfinished temporary and restores the error that caused the failure, since
    // unlinkat may change errno.
    const auto abandon = [&](int error) {
        ::unlinkat(folder, temporary.c_str(), 0);
        errno = error;
        return false;
    };
    {
        // Scoped to the copy loop, so passing the file size limit reaches abandon as a write
        // error.
        const FileSizeSignalHold hold;
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
            if (got == 0)
                break;
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 || !writeAll(out.get(), buffer, static_cast<std::size_t>(got)))
                return abandon(errno);
        }
    }
    // Synced before the rename so the name never stands for data not yet on disk. close is checked
    // too, as it can report a failed write.
    if (::fsync(out.get()) != 0)
        return abandon(errno);
    if (::close(out.release()) != 0)
        return abandon(errno);
    // RENAME_NOREPLACE fails with EEXIST when the name is taken. abandon passes that on to backUp,
    // which tries the next millisecond.
    if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return abandon(errno);
    // File systems without an exclusive rename (FUSE ones, say): the write lock keeps other
    // writers of this file away, so a name found free stays free until the rename.
    struct stat existing
    {
    };
    if (::fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
        return abandon(EEXIST);
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
        return abandon(errno);
    return true;
}

} // namespace

std::filesystem::path backupFolderOf(const std::filesystem::path& profile)
{
    return profile.parent_path() / kBackupFolderName;
}

std::filesystem::path originalOf(const std::filesystem::path& backup)
{
    // Absolute first: a backup named inside its folder ("restore Vnovla-….ini" run in
    // backup/) still belongs to the profile in the folder above.
    std::error_code error;
    // Any failure, including a name without a stamp or outside a folder named backup, gives an
    // empty path.
    const std::filesystem::path whole = std::filesystem::absolute(backup, error).lexically_normal();
    if (error)
        return {};
    // The stamp is the stem's last 20 characters, and the profile's stem is what comes before it:
    // p/backup/a-00000000-000000-000.ini gives p/a.ini. A stem that is only a stamp is refused.
    const std::string stem = whole.stem().string();
    if (stem.size() <= kStampLength ||
        !isStamp(std::string_view(stem).substr(stem.size() - kStampLength)))
        return {};
    const std::filesystem::path folder = whole.parent_path();
    if (folder.filename() != kBackupFolderName)
        return {};
    return folder.parent_path() /
           (stem.substr(0, stem.size() - kStampLength) + whole.extension().string());
}

std::vector<std::filesystem::path> listBackups(const std::filesystem::path& profile)
{
    std::vector<std::filesystem::path> found;
    const std::filesystem::path folderPath = backupFolderOf(profile);
    // A folder that is missing, cannot be opened or is a link gives an empty list, not an error.
    const Descriptor folder(openFolder(folderPath));
    if (folder.get() < 0)
        return found;
    for (const std::string& name : backupNames(folder.get(), profile))
        found.push_back(folderPath / name);
    return found;
}

BackupResult backUp(const std::filesystem::path& profile, std::size_t keep)
{
    const std::filesystem::path folderPath = backupFolderOf(profile);
    struct stat source
    {
    };
    // With no profile, or one that is not a regular file, it returns a default result before any
    // folder is made.
    if (::stat(profile.c_str(), &source) != 0 || !S_ISREG(source.st_mode))
        return {};
    // Backups hold the user's registrations: readable by the owner alone. mkdir never follows
    // a link in the folder's place; the open below refuses one.
    if (::mkdir(folderPath.c_str(), 0700) != 0 && errno != EEXIST)
        return {failure(folderPath, VNOVLA_TEXT("フォルダを作成できません"), errno), {}};
    const Descriptor folder(openFolder(folderPath));
    if (folder.get() < 0)
        return {failure(folderPath, VNOVLA_TEXT("フォルダを開けません"), errno), {}};

    const std::string stem = profile.stem().string();
    const std::string extension = profile.extension().string();
    auto when = std::chrono::system_clock::now();
    std::string name;
    bool linksWork = true;
    // Two edits within one millisecond get the next free name.
    for (int attempt = 0;; ++attempt) {
        name = stem;
        name += stamp(when);
        name += extension;
        int error = 0;
        // The file the name stands for, also where the name is a link to it.
        if (linksWork &&
            ::linkat(AT_FDCWD, profile.c_str(), folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            break;
        // After links have failed once, later attempts skip linkat; EPERM then routes them
        // straight to the copy.
        error = linksWork ? errno : EPERM;
        // EEXIST means the name is taken, and the other listed errors would fail a copy just as
        // well, so only the remaining errors fall back to copying.
        if (error != EEXIST && error != ENOSPC && error != EACCES && error != EROFS &&
            error != EDQUOT) {
            // No hard links here (EPERM, EXDEV, EMLINK, ENOSYS...): a copy does.
            linksWork = false;
            if (copyInto(profile, folder.get(), name))
                break;
            error = errno;
        }
        // A taken name is retried one millisecond later, over 1001 names at most; any other error
        // ends the backup with the folder's failure status.
        if (error != EEXIST || attempt >= 1000)
            return {failure(folderPath, VNOVLA_TEXT("保存できません"), error), {}};
        when += std::chrono::milliseconds(1);
    }

    // Listed again after the new backup exists, so it counts toward keep. The oldest are unlinked
    // until keep remain: 12 names with keep 10 remove the first 2. A failed unlink is ignored.
    const std::vector<std::string> all = backupNames(folder.get(), profile);
    for (std::size_t i = 0; i + keep < all.size(); ++i)
        ::unlinkat(folder.get(), all[i].c_str(), 0);
    return {{}, folderPath / name};
}

BackupContents readBackup(const std::filesystem::path& backup)
{
    BackupContents read;
    // Clears original and puts the reason into error as Japanese text, so a refused read never
    // carries an original.
    const auto refuse = [&](const texts::Text& why) {
        read.original.clear();
        read.error = texts::Text(VNOVLA_TEXT("「%1」はバックアップとして使えません（%2）。"))
                         .arg(backup.string())
                         .arg(why)
                         .japanese();
        return read;
    };
    read.original = originalOf(backup);
    if (read.original.empty())
        return refuse(
            VNOVLA_TEXT("バックアップフォルダ「backup」の中のバックアップの名前ではありません"));
    // Rebuilt from the derived profile, so the file opened lies in the very folder originalOf
    // checked.
    const std::filesystem::path whole = backupFolderOf(read.original) / backup.filename();
    const Descriptor folder(openFolder(whole.parent_path()));
    if (folder.get() < 0)
        return refuse(
            texts::Text(VNOVLA_TEXT("フォルダを開けません: %1")).arg(systemErrorText(errno)));
    // Opened relative to the folder, without following a link, and non-blocking so a FIFO under
    // that name cannot stall the read; fstat then requires a regular file.
    const Descriptor in(::openat(folder.get(), whole.filename().c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (in.get() < 0)
        return refuse(systemErrorText(errno));
    struct stat info
    {
    };
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return refuse(VNOVLA_TEXT("通常のファイルではありません"));
    // Read whole, whatever its size: a backup cut short would lose what it was kept for.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refuse(systemErrorText(errno));
        read.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // Here original names the profile, bytes hold the whole file, and error was never set.
    return read;
}

} // namespace vnovla::profile
