/*
 * Gathers what the program needs before any window appears: the folder it was started from, the
 * profile folder, the display choice, the parsed command line, the lock and socket paths of a
 * session, and an exclusive lock on the profile folder. The front program puts its own folder into
 * kStartedFromVariable before it calls exec. startedFromFolder takes that value once and clears
 * it. readCommandLine sets a status only when the program should exit at once.
 */
#include "program_start.h"

#include "platform/linux/hand_off.h"
#include "profile/program_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vnovla::app {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    // An empty value counts as unset: HOME="" gives nullopt, just as a missing HOME does.
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return fs::path(value);
}

} // namespace

fs::path startedFromFolder()
{
    if (auto front = environmentPath(kStartedFromVariable)) {
        // The variable is cleared so that programs started from this process do not inherit the
        // front program's folder.
        unsetenv(kStartedFromVariable);
        return *front;
    }
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // If /proc/self/exe cannot be read, the result is an empty path.
    return error ? fs::path() : executable.parent_path();
}

fs::path programFolder(const fs::path& startedFrom)
{
    profile::ProgramFolderInputs inputs;
    inputs.vnovlaHome = environmentPath("VNOVLA_HOME");
    inputs.executableFolder = startedFrom;
    inputs.xdgConfigHome = environmentPath("XDG_CONFIG_HOME");
    inputs.home = environmentPath("HOME");
    fs::path folder = profile::resolveProgramFolder(inputs);
    // A first start has no configuration folder yet; the profile files are made on save.
    std::error_code ignored;
    // Errors are ignored, and the same path is returned whether or not the folder could be made.
    fs::create_directories(folder, ignored);
    return folder;
}

remote::DisplayChoice chooseDisplay()
{
    // Unlike environmentPath, this keeps a variable that is set but empty apart from one that is
    // unset, which is how chooseDisplay receives them.
    const auto text = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    };
    return remote::chooseDisplay({text("QT_QPA_PLATFORM"), text("VNOVLA_PLATFORM"), text("DISPLAY"),
                                  text("WAYLAND_DISPLAY")});
}

Invocation readCommandLine(int argc, char* argv[])
{
    // argv[0], the program's own name, is skipped.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    Invocation invocation{remote::parseCommandLine(args), std::nullopt};
    const remote::CommandLine& commandLine = invocation.commandLine;
    if (!commandLine.error.empty()) {
        // kUsage is a string_view and may have no terminating null, so its length is passed to
        // %.*s and fwrite.
        std::fprintf(stderr, "%s\n%.*s", commandLine.error.c_str(),
                     static_cast<int>(remote::kUsage.size()), remote::kUsage.data());
        invocation.status = 2;
    } else if (commandLine.help) {
        std::fwrite(remote::kUsage.data(), 1, remote::kUsage.size(), stdout);
        invocation.status = 0;
    } else if (commandLine.version) {
        std::printf("vnovla %s\n表示: %s\n", VNOVLA_VERSION_TEXT,
                    chooseDisplay().description.c_str());
        invocation.status = 0;
    }
    return invocation;
}

std::optional<SessionFiles> sessionFiles(const std::optional<fs::path>& runtime,
                                         const fs::path& folder)
{
    // Without a runtime folder there are no session files, so main skips the hand-over and starts
    // a new copy.
    if (!runtime || runtime->empty())
        return std::nullopt;
    namespace linux_desktop = platform::linux_desktop;
    // Both names are derived from the same profile folder and differ only in their suffix.
    return SessionFiles{*runtime / linux_desktop::runtimeFileName(folder, ".lock"),
                        *runtime / linux_desktop::runtimeFileName(folder, ".socket")};
}

std::optional<fs::path> runtimeFolder()
{
    return platform::linux_desktop::runtimeFolderFromEnvironment();
}

bool exitAfterFirstFrame()
{
    const char* value = std::getenv("VNOVLA_EXIT_AFTER_FIRST_FRAME");
    // Only the exact text "1" counts; values such as "true" or "yes" do not.
    return value != nullptr && std::string_view(value) == "1";
}

FolderLock lockProfileFolder(const fs::path& folder, texts::Text& failure)
{
    const fs::path path = folder / kRunningLockName;
    // Never through a link planted in a folder others may write, never blocking on a FIFO.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    // The mode 0600 applies only when the file is created here.
    int lock = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    // A read-only folder or file: a lock left there earlier still serves.
    if (lock < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        lock = ::open(path.c_str(), O_RDONLY | kFlags);
    if (lock < 0) {
        // ELOOP comes from O_NOFOLLOW when the final part of the path is a symbolic link. Other
        // open failures return Unavailable and leave the failure text empty.
        if (errno == ELOOP)
            failure = texts::Text(VNOVLA_TEXT("%1 がシンボリックリンクです")).arg(path.string());
        return FolderLock::Unavailable;
    }
    struct stat status
    {
    };
    // This rejects directories, FIFOs and devices that opened without error.
    if (::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode)) {
        failure = texts::Text(VNOVLA_TEXT("%1 が通常のファイルではありません")).arg(path.string());
        ::close(lock);
        return FolderLock::Unavailable;
    }
    // LOCK_NB makes a second copy fail at once instead of waiting for the first to exit.
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0)
        return FolderLock::Held; // kept open until the program ends
    // errno is read before close, which could overwrite it. Only EWOULDBLOCK means another process
    // holds the lock.
    const bool another = errno == EWOULDBLOCK;
    ::close(lock);
    return another ? FolderLock::HeldByAnother : FolderLock::Unavailable;
}

} // namespace vnovla::app
