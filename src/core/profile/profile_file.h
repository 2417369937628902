#pragma once

#include "profile/encoding.h"
#include "profile/write_lock.h"
#include "profile/write_status.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla::profile {

class ProfileDocument;

// One write of a batch: section, key and value as UTF-8 text.
struct ProfileWrite
{
    std::string section;
    std::string key;
    std::string value;
};

// One value copied within a file as the bytes it is stored as, so that no character is ever
// re-encoded (CP932 holds some characters twice, and a conversion would pick the other form).
// A source that reads as empty gives the destination whenEmpty (UTF-8) instead.
struct ProfileCopy
{
    std::string section;
    std::string fromKey;
    std::string toKey;
    std::string whenEmpty;
};

// What a write replaced: enough to take the write back, bytes for bytes, when the other file
// of the same change refuses its part.
struct ReplacedFile
{
    bool changed = false; // whether the write replaced the file at all
    bool existed = false;
    std::string before;
    std::string after;
    std::filesystem::path backup; // the backup the write made, if any
};

// Whether a write first keeps the file as it was in the backup folder beside it: for edits
// that remove or overwrite registrations.
enum class Backup {
    No,
    First,
};

// The longest value a read returns, in bytes of the file's encoding: what fits a
// 1024-byte buffer with its terminating NUL.
inline constexpr std::size_t kMaxValueBytes = 1023;

// The name a write gives the new file before it takes the place of `name`: "." + name +
// ".vnovla-tmp." + six letters or digits (the X's). A name nobody gives a file of their own,
// so that what a killed writer left can be told from the user's files with certainty.
std::string temporaryPatternOf(std::string_view name);
bool isTemporaryNameOf(std::string_view candidate, std::string_view name);

// One profile file with the semantics of the Windows profile functions.
//
// Every read sees the file as it is on disk now, but the parsed file is kept and parsed
// again only when the file's identity (device, inode, size, modification and change time)
// differs from the one last seen. Every write replaces the file atomically and durably and
// keeps every byte it does not have to change. Writers in any process take turns on the file's
// write lock and read the file afresh under it, so no writer drops another's change.
class ProfileFile
{
public:
    explicit ProfileFile(std::filesystem::path path);
    ~ProfileFile();
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // While a ReadScope is open, the file is checked for changes once, at its first read: the
    // reads of one page draw then see one version of the file and cost one system call, not
    // forty. Writes always look at the file as it is.
    class ReadScope
    {
    public:
        explicit ReadScope(ProfileFile& file) : file_(file)
        {
            if (file_.scopeDepth_++ == 0)
                file_.checkedInScope_ = false;
        }
        ~ReadScope() { --file_.scopeDepth_; }
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        ProfileFile& file_;
    };

    // The value as GetPrivateProfileString returns it (trimmed, one pair of enclosing quotes
    // removed, at most kMaxValueBytes bytes in the file's encoding, cut at the first NUL),
    // converted to UTF-8. A missing file, section or key gives the empty text.
    std::string read(std::string_view section, std::string_view key);
    // The same value as bytes in the file's own encoding.
    std::string readRaw(std::string_view section, std::string_view key);

    // Writes one value, creating the file, the section and the key as needed.
    WriteStatus write(std::string_view section, std::string_view key, std::string_view value);
    // Writes several values as one replacement of the file: all of them or, on failure,
    // none. Invalid names or values refuse the whole batch before anything changes, and so
    // does a value a read would not give back whole and unchanged: one longer than
    // kMaxValueBytes in the encoding the file will have, or a switch of the file to UTF-8
    // that would cut a value stored before. Values a read would trim or unquote are stored
    // in quotes (storedForm), so that they read back as written.
    WriteStatus write(std::span<const ProfileWrite> writes, Backup backup = Backup::No);
    // The same, with values copied first: each copy takes the value as the file held it
    // before this write and stores its bytes unchanged under the other key.
    WriteStatus write(std::span<const ProfileCopy> copies, std::span<const ProfileWrite> writes,
                      Backup backup);
    // The same, telling what the write replaced, for putBack.
    WriteStatus write(std::span<const ProfileWrite> writes, Backup backup, ReplacedFile& replaced);
    // Puts back the bytes a write replaced, and drops the backup it made, unless another
    // writer has changed the file since.
    WriteStatus putBack(const ReplacedFile& replaced);
    // Whether the writes would be stored now: names and values as write() checks them in
    // the encoding the file would have, and a file and folder that can be replaced. A change
    // of two files checks both before writing either.
    WriteStatus check(std::span<const ProfileWrite> writes);
    // Replaces the whole file by the given bytes in one atomic step, keeping a backup of it
    // first: a restore from a backup.
    WriteStatus replaceContents(const std::string& bytes);

    // Names as the file spells them, converted to UTF-8, first occurrence only, in file order.
    std::vector<std::string> sectionNames();
    std::vector<std::string> keyNames(std::string_view section);

    // The encoding of the file as it is now; a missing file counts as CP932.
    TextEncoding encoding();

    // A number that changes whenever what reads give may have changed: the file was read
    // afresh, written, or went away. Checks the file as a read does; something built from the
    // values (a search index) stays valid while the number stays the same.
    std::uint64_t revision()
    {
        refresh();
        return revision_;
    }

    // Whether the file, as the last read or write found it, does not exist.
    bool missing() const { return state_ == State::Missing; }
    // Whether the file, as the last read or write found it, exists but cannot be read (a
    // folder, a device, no permission): reads then give the same empty text as a missing key.
    bool unreadable() const { return state_ == State::Unreadable; }
    const texts::Text& unreadableReason() const { return unreadableReason_; }

    // How long a write waits for other writers of the file.
    void setLockTimeout(std::chrono::milliseconds timeout) { lockTimeout_ = timeout; }

private:
    struct Identity
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const Identity&) const = default;
    };
    enum class State { Missing, Loaded, Unreadable };

    enum class Check { OncePerScope, Always };
    // Brings the parsed document up to date with the file on disk.
    void refresh(Check check = Check::OncePerScope);
    WriteStatus commit(const std::string& bytes, const std::filesystem::path& target);
    // Takes the write lock beside the file's name, or says why it cannot. Refuses a file
    // that is a device, a FIFO or a folder before anything is created for it.
    WriteStatus lockForWrite(WriteLock& lock, const std::filesystem::path& target) const;
    WriteStatus backUpAndCommit(const std::string& bytes, const std::filesystem::path& target,
                                Backup backup, std::filesystem::path* made = nullptr);
    WriteStatus writeBatch(std::span<const ProfileCopy> copies,
                           std::span<const ProfileWrite> writes, Backup backup,
                           ReplacedFile* replaced);

    std::filesystem::path path_;
    std::unique_ptr<ProfileDocument> document_;
    State state_ = State::Missing;
    Identity identity_;
    texts::Text unreadableReason_;
    bool cacheValid_ = false;
    std::uint64_t revision_ = 0;
    int scopeDepth_ = 0;
    bool checkedInScope_ = false;
    std::chrono::milliseconds lockTimeout_ = kWriteLockTimeout;
};

// One change of two files (a button's settings and its icon file): both are checked before
// either is written, and when the second refuses its part the first gets back the bytes it
// had, so that neither file keeps half a change.
WriteStatus writeTogether(ProfileFile& first, std::span<const ProfileWrite> firstWrites,
                          ProfileFile& second, std::span<const ProfileWrite> secondWrites,
                          Backup backup);

} // namespace vnovla::profile
