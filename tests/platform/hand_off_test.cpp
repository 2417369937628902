// The front program's request to a running launcher, against a socket that answers as a
// launcher would, as one that was left by a killed launcher, and as one that never answers.

#include "platform/linux/hand_off.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;
using platform::linux_desktop::sendRequest;
using namespace std::chrono_literals;
using platform::linux_desktop::runtimeFileName;

int listenAt(const fs::path& path)
{
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0) {
        close(listener);
        return -1;
    }
    return listener;
}

// The name the running launcher's socket and lock have always had: the same for the same
// folder however it is spelled, so that an older running copy is still found.
TEST(HandOff, theRuntimeNameIsTheHashOfTheCanonicalFolder)
{
    EXPECT_EQ(runtimeFileName("/nonexistent/profile", ".socket"), "vnovla-c36a151c2cd233ed.socket");
    EXPECT_EQ(runtimeFileName("/nonexistent/x/../profile/", ".lock"),
              "vnovla-c36a151c2cd233ed.lock");
}

TEST(HandOff, repliesBecomeExitStatusesAndSilenceMeansNoLauncher)
{
    using platform::linux_desktop::Delivery;
    struct Case
    {
        const char* name;
        std::optional<std::string> reply; // nothing: the socket file is left, nobody listens
        Delivery delivery;
        int status;
    };
    const Case cases[] = {
        {"done", "ok\n", Delivery::Answered, 0},
        {"no such page", "no-page\n", Delivery::Answered, 1},
        {"a dialog is open", "dialog-open\n", Delivery::Answered, 1},
        {"refused", "refused\n", Delivery::Answered, 1},
        {"garbage", "\x01\x02garbage", Delivery::Answered, 1},
        {"accepted and closed without a word", "", Delivery::NoAnswer, 0},
        {"a stale socket of a killed launcher", std::nullopt, Delivery::NobodyListens, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir / "vnovla.socket";
        const int listener = listenAt(path);
        ASSERT_GE(listener, 0);
        std::string received;
        std::thread server;
        if (c.reply) {
            server = std::thread([&] {
                const int connection = accept(listener, nullptr, nullptr);
                char buffer[64];
                const ssize_t size = recv(connection, buffer, sizeof buffer, 0);
                received.assign(buffer, size > 0 ? static_cast<std::size_t>(size) : 0);
                send(connection, c.reply->data(), c.reply->size(), MSG_NOSIGNAL);
                close(connection);
            });
        } else {
            close(listener);
        }
        const auto handOver =
            sendRequest(path, remote::Request{12}, std::chrono::steady_clock::now() + 2s);
        EXPECT_EQ(handOver.delivery, c.delivery);
        if (c.delivery == Delivery::Answered) {
            EXPECT_EQ(platform::linux_desktop::replyStatus(remote::Request{12}, handOver.reply),
                      c.status);
        }
        if (server.joinable()) {
            server.join();
            EXPECT_EQ(received, "page 12\n");
            close(listener);
        }
    }
}

// A launcher that is stopped (SIGSTOP) or hung accepts nothing: requests queue up until the
// queue is full, and connecting then would wait for ever. Connecting and the exchange share
// one deadline, however many requests are already waiting.
TEST(HandOff, aLauncherThatNeverAnswersIsGivenUpOnByTheDeadline)
{
    using platform::linux_desktop::Delivery;
    TempDir dir;
    const int listener = listenAt(dir / "s");
    ASSERT_GE(listener, 0);
    std::vector<int> waiting;
    for (int request = 0; request < 12; ++request) {
        SCOPED_TRACE(request);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(sendRequest(dir / "s", remote::Request{}, start + 200ms).delivery,
                  Delivery::NoAnswer);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        // One more connection left waiting in the queue, as a caller that has not given up.
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, (dir / "s").c_str(), sizeof address.sun_path - 1);
        (void)!connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        waiting.push_back(socket);
    }
    // A path longer than a socket address can hold is no launcher either.
    EXPECT_EQ(sendRequest(dir / std::string(200, 'x'), remote::Request{},
                          std::chrono::steady_clock::now() + 200ms)
                  .delivery,
              Delivery::NobodyListens);
    for (const int socket : waiting)
        close(socket);
    close(listener);
}

// A second start finds the lock held by a copy that does not listen yet: the request waits
// for the socket for as long as it was given, and without a wait only asks once.
TEST(HandOff, aRequestWaitsForACopyThatIsStillStartingOnlyAsLongAsAllowed)
{
    using platform::linux_desktop::handOverRequest;
    TempDir dir;
    const fs::path path = dir / "vnovla.socket";
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(handOverRequest(path, remote::Request{}, 0ms), std::nullopt);
    EXPECT_EQ(handOverRequest(path, remote::Request{}, 300ms), std::nullopt);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);

    std::string received;
    std::thread starting([&] {
        std::this_thread::sleep_for(300ms);
        const int listener = listenAt(path);
        const int connection = accept(listener, nullptr, nullptr);
        char buffer[64];
        const ssize_t size = recv(connection, buffer, sizeof buffer, 0);
        received.assign(buffer, size > 0 ? static_cast<std::size_t>(size) : 0);
        send(connection, "no-page\n", 8, MSG_NOSIGNAL);
        close(connection);
        close(listener);
    });
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(handOverRequest(path, remote::Request{7}, 10s), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    starting.join();
    EXPECT_EQ(received, "page 7\n");
}

} // namespace
} // namespace vnovla::test
