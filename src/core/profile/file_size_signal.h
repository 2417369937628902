#pragma once

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>

namespace vnovla::profile {

// While one exists, a write past the file size limit (RLIMIT_FSIZE, `ulimit -f`) fails with
// EFBIG like any other failed write and is reported, instead of ending the program with
// SIGXFSZ before it can say anything. The signal is held back for the calling thread alone and
// dropped if the write raised it; other threads, and the programs the launcher starts later,
// keep the default.
class FileSizeSignalHold
{
public:
    FileSizeSignalHold()
    {
        sigemptyset(&xfsz_);
        sigaddset(&xfsz_, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &xfsz_, &previous_);
    }
    ~FileSizeSignalHold()
    {
        // The caller reads errno of the failed write after this.
        const int error = errno;
        sigset_t pending;
        if (!sigismember(&previous_, SIGXFSZ) && sigpending(&pending) == 0 &&
            sigismember(&pending, SIGXFSZ)) {
            const timespec now{};
            sigtimedwait(&xfsz_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
        errno = error;
    }
    FileSizeSignalHold(const FileSizeSignalHold&) = delete;
    FileSizeSignalHold& operator=(const FileSizeSignalHold&) = delete;

private:
    sigset_t xfsz_;
    sigset_t previous_;
};

} // namespace vnovla::profile
