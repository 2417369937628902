#include "platform/linux/hand_off.h"

#include <nettle/base16.h>
#include <nettle/sha2.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace vnovla::platform::linux_desktop {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched{socket, events, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

std::string runtimeFileName(const fs::path& folder, std::string_view extension)
{
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(folder, error);
    if (error)
        canonical = folder;
    // "/a/b/" is the folder "/a/b": one folder, one copy, however VNOVLA_HOME spells it.
    if (!canonical.has_filename() && canonical.has_relative_path())
        canonical = canonical.parent_path();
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
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    if (value == nullptr || *value != '/')
        return std::nullopt;
    return fs::path(value);
}

std::optional<std::string> sendRequest(const fs::path& socketPath, const remote::Request& request,
                                       int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.data(), path.size());
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // A stale socket file of a launcher that was killed refuses the connection at once.
    if (socket.get() < 0 ||
        connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::nullopt;
    const std::string bytes = remote::encodeRequest(request);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!waitFor(socket.get(), POLLOUT, deadline))
            return std::nullopt;
        const ssize_t written =
            send(socket.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno != EINTR && errno != EAGAIN)
            return std::nullopt;
        if (written > 0)
            sent += static_cast<std::size_t>(written);
    }
    std::string reply;
    char buffer[64];
    while (reply.find('\n') == std::string::npos && reply.size() < sizeof buffer) {
        if (!waitFor(socket.get(), POLLIN, deadline))
            break;
        const ssize_t received = recv(socket.get(), buffer, sizeof buffer, 0);
        if (received == 0 || (received < 0 && errno != EINTR))
            break;
        if (received > 0)
            reply.append(buffer, static_cast<std::size_t>(received));
    }
    if (reply.empty())
        return std::nullopt;
    return reply;
}

bool handOver(const fs::path& socketPath, const remote::Request& request, int& status)
{
    const auto reply = sendRequest(socketPath, request, 2000);
    if (!reply)
        return false;
    status = 0;
    if (*reply == remote::kReplyNoPage) {
        std::fprintf(stderr, "vnovla: ページ %d はありません。\n", request.page.value_or(0));
        status = 1;
    } else if (*reply == remote::kReplyDialogOpen) {
        std::fprintf(stderr,
                     "vnovla: ダイアログが開いているため、ページは切り替えませんでした。\n");
        status = 1;
    } else if (*reply != remote::kReplyDone) {
        std::fprintf(stderr, "vnovla: 起動中の vnovla が要求を受け付けませんでした。\n");
        status = 1;
    }
    return true;
}

} // namespace vnovla::platform::linux_desktop
