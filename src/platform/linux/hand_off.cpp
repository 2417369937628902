/*
 * Hands a command-line request to a launcher that is already running, over a Unix socket, or
 * starts a new launcher and waits for its answer through a pipe. runtimeFileName and
 * runtimeFolderFromEnvironment derive a name and place for the socket for each profile folder.
 * sendRequest connects, writes the encoded request and reads one reply line within a deadline, and
 * handOverRequest retries while no launcher accepts. startForRequest forks the window program and
 * passes the pipe's write end in an environment variable. The started program takes the pipe with
 * takeAnswerPipe, and answerStarter writes the reply and closes the pipe, which ends the starter's
 * wait.
 */
#include "platform/linux/hand_off.h"

#include <nettle/base16.h>
#include <nettle/sha2.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace vnovla::platform::linux_desktop {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Owns one file descriptor and closes it on destruction. A negative value from a failed call is
// held but never closed, and copying is forbidden so the close happens only once.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Waits until the socket is ready for events or the deadline has passed.
bool waitFor(int socket, short events, Clock::time_point deadline)
{
    // The time left is worked out again on each pass, so a poll cut short by a signal (EINTR)
    // never stretches the wait past the deadline.
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // duration_cast truncates, so less than one millisecond left already counts as expired.
        if (left.count() <= 0)
            return false;
        pollfd watched{socket, events, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        // A timeout or any poll error other than EINTR gives up.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

std::string runtimeFileName(const fs::path& folder, std::string_view extension)
{
    std::error_code error;
    // If resolving fails, the folder is used exactly as given.
    fs::path canonical = fs::weakly_canonical(folder, error);
    if (error)
        canonical = folder;
    // "/a/b/" is the folder "/a/b": one folder, one copy, however VNOVLA_HOME spells it.
    if (!canonical.has_filename() && canonical.has_relative_path())
        canonical = canonical.parent_path();
    // The hash covers the path's bytes, so two spellings that resolve to the same folder give the
    // same name.
    const std::string bytes = canonical.string();
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    // Sixteen hex digits: the first eight bytes.
    char hex[BASE16_ENCODE_LENGTH(8) + 1] = {};
    base16_encode_update(hex, 8, digest);
    return "vnovla-" + std::string(hex, 16) + std::string(extension);
}

std::optional<fs::path> runtimeFolderFromEnvironment()
{
    // A non-empty XDG_RUNTIME_DIR that is relative gives no folder at all; it does not fall back.
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    if (value != nullptr && *value != '\0')
        return *value == '/' ? std::optional<fs::path>(value) : std::nullopt;
    const passwd* user = getpwuid(geteuid());
    if (user == nullptr || user->pw_name == nullptr)
        return std::nullopt;
    const char* temporary = std::getenv("TMPDIR");
    // A user named u with TMPDIR unset gets "/tmp/runtime-u". A relative TMPDIR is ignored, and
    // lexical normalisation removes doubled or trailing separators.
    const fs::path base = temporary != nullptr && *temporary == '/' ? temporary : "/tmp";
    return (base / ("runtime-" + std::string(user->pw_name))).lexically_normal();
}

HandOver sendRequest(const fs::path& socketPath, const remote::Request& request, Deadline deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    // sun_path must also hold the terminating NUL, which the zeroed address supplies. A path that
    // is too long gives the same empty result as a refused connection.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return {};
    std::memcpy(address.sun_path, path.data(), path.size());
    // Non-blocking from the start: a launcher that is stopped or hung accepts nothing, and once
    // its queue of connections is full a blocking connect() would wait for ever.
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0)
        return {};
    // connect outcomes: 0 means connected; EINTR retries; EAGAIN means the listen queue is full;
    // EINPROGRESS means the non-blocking connect is still under way; anything else means refused.
    for (;;) {
        if (connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
        if (errno == EINTR)
            continue;
        // The queue is full: the launcher takes no connection now. Asked again shortly, until
        // the deadline.
        if (errno == EAGAIN) {
            if (Clock::now() >= deadline)
                return {Delivery::NoAnswer, {}};
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        // Completion shows as writability, and SO_ERROR holds its result; a failed completion
        // falls through to the refusal below.
        if (errno == EINPROGRESS) {
            int failure = 0;
            socklen_t size = sizeof failure;
            if (!waitFor(socket.get(), POLLOUT, deadline))
                return {Delivery::NoAnswer, {}};
            if (getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &failure, &size) == 0 &&
                failure == 0)
                break;
        }
        // No socket file, or one a launcher that ended left behind: it refuses at once.
        return {};
    }
    const std::string bytes = remote::encodeRequest(request);
    std::size_t sent = 0;
    // Partial writes advance sent, and EINTR or EAGAIN loop back to waiting. MSG_NOSIGNAL turns a
    // peer that has closed into an EPIPE error instead of a SIGPIPE that would end this process.
    while (sent < bytes.size()) {
        if (!waitFor(socket.get(), POLLOUT, deadline))
            return {Delivery::NoAnswer, {}};
        const ssize_t written =
            send(socket.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno != EINTR && errno != EAGAIN)
            return {Delivery::NoAnswer, {}};
        if (written > 0)
            sent += static_cast<std::size_t>(written);
    }
    std::string reply;
    char buffer[64];
    // Reads until a newline arrives or 64 bytes have accumulated. The reply is returned as
    // received, newline included, and a non-empty reply cut off by a close still counts as
    // answered.
    while (reply.find('\n') == std::string::npos && reply.size() < sizeof buffer) {
        if (!waitFor(socket.get(), POLLIN, deadline))
            break;
        const ssize_t received = recv(socket.get(), buffer, sizeof buffer, 0);
        if (received < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (received <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(received));
    }
    if (reply.empty())
        return {Delivery::NoAnswer, {}};
    return {Delivery::Answered, reply};
}

std::optional<int> handOverRequest(const fs::path& socketPath, const remote::Request& request,
                                   std::chrono::milliseconds wait)
{
    // Each attempt gets kAnswerTime of its own; wait only limits how long refusals are retried, 50
    // ms apart.
    const auto until = Clock::now() + wait;
    for (;;) {
        const HandOver handOver = sendRequest(socketPath, request, Clock::now() + kAnswerTime);
        if (handOver.delivery == Delivery::Answered)
            return replyStatus(request, handOver.reply);
        // A launcher that accepted but never answered is reported and not retried. Only refusal
        // until `wait` has passed gives nullopt, which leaves the caller free to start a launcher
        // itself.
        if (handOver.delivery == Delivery::NoAnswer) {
            std::fprintf(stderr, "vnovla: 起動中の vnovla が応答しません。\n");
            return 1;
        }
        if (Clock::now() >= until)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int replyStatus(const remote::Request& request, std::string_view reply)
{
    // Only the done reply gives status 0. Every other reply prints a message and returns 1, and a
    // request without a page prints page 0.
    if (reply == remote::kReplyDone)
        return 0;
    if (reply == remote::kReplyNoPage)
        std::fprintf(stderr, "vnovla: ページ %d はありません。\n", request.page.value_or(0));
    else if (reply == remote::kReplyDialogOpen)
        std::fprintf(stderr,
                     "vnovla: ダイアログが開いているため、ページは切り替えませんでした。\n");
    else
        std::fprintf(stderr, "vnovla: 起動中の vnovla が要求を受け付けませんでした。\n");
    return 1;
}

StartedLauncher startForRequest(const std::vector<fs::path>& programs, char* const args[],
                                Deadline deadline)
{
    int ends[2];
    // Both ends close on exec by default; the child clears the flag on the write end alone, so the
    // exec'd program inherits only that end.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return {std::nullopt, 1};
    const Descriptor reading(ends[0]);
    // Made before fork: the child may only make system calls.
    const std::string answer = std::to_string(ends[1]);
    const pid_t child = fork();
    if (child < 0) {
        close(ends[1]);
        return {std::nullopt, 1};
    }
    if (child == 0) {
        // A session of its own: the caller's terminal closing or Ctrl+C there does not end the
        // launcher it started. Standard error stays the caller's until the launcher answers.
        setsid();
        // Only standard input and output go to /dev/null; standard error stays the caller's.
        const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (nothing >= 0) {
            dup2(nothing, STDIN_FILENO);
            dup2(nothing, STDOUT_FILENO);
        }
        fcntl(ends[1], F_SETFD, 0);
        setenv(kAnswerVariable, answer.c_str(), 1);
        // Each candidate is tried in order. execv returns only on failure, and _exit skips the
        // atexit handlers and stdio buffers copied from the parent.
        for (const fs::path& program : programs)
            execv(program.c_str(), args);
        std::fprintf(stderr, "vnovla: 本体 vnovla-window が %s にありません。\n",
                     programs.empty() ? "" : programs.front().c_str());
        _exit(1);
    }
    // The parent must drop its copy of the write end, or the read below would never see the pipe
    // close after the child's program closes its own copy.
    close(ends[1]);
    std::string reply;
    char buffer[64];
    while (reply.find('\n') == std::string::npos && reply.size() < sizeof buffer) {
        // When the deadline passes before any answer, the empty result is returned and the child
        // is left running.
        if (!waitFor(reading.get(), POLLIN, deadline))
            return {};
        const ssize_t received = read(reading.get(), buffer, sizeof buffer);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(received));
    }
    if (!reply.empty())
        return {reply, std::nullopt};
    // The pipe closed without an answer: the program ended (it handed the request to another
    // copy, or failed), or is about to.
    int status = 0;
    // Polls for the child's exit every 10 ms until the deadline. Its exit status is passed on, and
    // a child ended by a signal gives 1.
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return {std::nullopt, WIFEXITED(status) ? WEXITSTATUS(status) : 1};
        if (ended < 0 && errno != EINTR)
            return {std::nullopt, 1};
        if (Clock::now() >= deadline)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int takeAnswerPipe()
{
    const char* value = std::getenv(kAnswerVariable);
    if (value == nullptr)
        return -1;
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    // Removed at once, so the programs this launcher starts later never see the number.
    unsetenv(kAnswerVariable);
    // Rejects text that is not a whole number, the three standard descriptors (0 to 2), and
    // anything above 1 << 20 (1048576).
    if (end == value || *end != '\0' || number <= STDERR_FILENO || number > 1 << 20)
        return -1;
    const int pipe = static_cast<int>(number);
    struct stat status
    {
    };
    if (fstat(pipe, &status) != 0 || !S_ISFIFO(status.st_mode))
        return -1;
    // Close-on-exec again, so programs started later do not hold the write end and keep the
    // starter waiting.
    fcntl(pipe, F_SETFD, FD_CLOEXEC);
    return pipe;
}

void answerStarter(int pipe, std::string_view reply)
{
    if (pipe < 0)
        return;
    // Written once, with a short write ignored; the close is what ends the starter's read loop.
    const ssize_t ignored = write(pipe, reply.data(), reply.size());
    static_cast<void>(ignored);
    close(pipe);
    struct stat status
    {
    };
    // When standard error is a pipe or socket the caller reads, it is replaced with /dev/null. The
    // caller then sees that stream end when the starter exits, not when the long-running launcher
    // does.
    if (fstat(STDERR_FILENO, &status) == 0 &&
        (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))) {
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0) {
            dup2(nothing, STDERR_FILENO);
            close(nothing);
        }
    }
}

} // namespace vnovla::platform::linux_desktop
