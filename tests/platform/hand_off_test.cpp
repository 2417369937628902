// The front program's request to a running launcher, against a socket that answers as a
// launcher would, as one that was left by a killed launcher, and as one that never answers.

#include "platform/linux/hand_off.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;
using platform::linux_desktop::handOver;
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
    struct Case
    {
        const char* name;
        std::optional<std::string> reply; // nothing: the socket file is left, nobody listens
        bool answered;
        int status;
    };
    const Case cases[] = {
        {"done", "ok\n", true, 0},
        {"no such page", "no-page\n", true, 1},
        {"a dialog is open", "dialog-open\n", true, 1},
        {"refused", "refused\n", true, 1},
        {"garbage", "\x01\x02garbage", true, 1},
        {"accepted and closed without a word", "", false, 0},
        {"a stale socket of a killed launcher", std::nullopt, false, 0},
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
        int status = -1;
        EXPECT_EQ(handOver(path, remote::Request{12}, status), c.answered);
        if (c.answered) {
            EXPECT_EQ(status, c.status);
        }
        if (server.joinable()) {
            server.join();
            EXPECT_EQ(received, "page 12\n");
            close(listener);
        }
    }
}

TEST(HandOff, aLauncherThatNeverAnswersIsGivenUpOnInTime)
{
    TempDir dir;
    const int listener = listenAt(dir / "s");
    ASSERT_GE(listener, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(platform::linux_desktop::sendRequest(dir / "s", remote::Request{}, 200));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // A path longer than a socket address can hold is no launcher either.
    EXPECT_FALSE(
        platform::linux_desktop::sendRequest(dir / std::string(200, 'x'), remote::Request{}, 200));
    close(listener);
}

} // namespace
} // namespace vnovla::test
