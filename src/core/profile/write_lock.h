#pragma once

#include <chrono>
#include <filesystem>

namespace vnovla::profile {

// How long a writer waits for the lock while the file it guards does not change before it gives
// up and says so. A write holds the lock for milliseconds; a lock held this long without the
// file changing belongs to a program that hangs. A queue of writers that keep replacing the
// file is progress, however long it is, and is waited for.
inline constexpr std::chrono::milliseconds kWriteLockTimeout{5000};

// A wait shorter than this goes unnoticed; a longer one is shown (a busy cursor).
inline constexpr std::chrono::milliseconds kShowWaitAfter{100};

// Told while a writer waits for another program's lock, so that a window can show the wait
// and go on painting meanwhile. How long the wait lasts stays the lock's own rule.
class LockWaiting
{
public:
    virtual ~LockWaiting() = default;
    // The wait has lasted kShowWaitAfter.
    virtual void waitBegan() = 0;
    // Between two attempts (every 10 ms at most) once the wait began; may take a few
    // milliseconds.
    virtual void stillWaiting() = 0;
    // The lock was taken or given up, after waitBegan.
    virtual void waitEnded() = 0;
};

// Who is told while a write of this program waits for another program's lock; none: nobody.
// One for the whole program, so that every save (the launcher's, its dialogs') shows its wait
// the same way; the window that shows it sets itself for as long as it exists.
void setLockWaiting(LockWaiting* waiting);
LockWaiting* lockWaiting();

// The lock file of a profile file: "." + its name + ".lock", in the same folder, beside the
// name given even where that name is a symbolic link: a user who keeps the profile among
// dotfiles locks the name the launcher is given. Scripts that edit a profile with other tools
// can take the same lock (flock(1)) and stay safe.
std::filesystem::path lockFileOf(const std::filesystem::path& profileFile);

// An exclusive advisory lock (flock) on a lock file, held from reading a profile file to having
// replaced it. Without it two writers each read the file, change their own copy and rename it
// over the file, and the last rename silently drops the other's change. The lock file is never
// removed: a writer that removed it could leave the next two writers locking different files.
class WriteLock
{
public:
    enum class Result {
        Locked,
        Busy,     // another writer held it for the whole timeout, the guarded file unchanged
        Failed,   // the lock file cannot be opened or locked; error() says why
        NotAFile, // the lock file's name is taken by a folder, a device or a FIFO
    };

    WriteLock() = default;
    ~WriteLock() { unlock(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // Creates the lock file if needed (never following a symbolic link) and waits for the lock
    // until `guarded` has not changed for `timeout`; a long wait is told to the program's
    // LockWaiting.
    Result lock(const std::filesystem::path& lockFile, const std::filesystem::path& guarded,
                std::chrono::milliseconds timeout);
    void unlock();
    // The errno of a Failed lock.
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

} // namespace vnovla::profile
