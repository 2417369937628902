// A launcher killed at any moment of its writes (editor OK, a move, a page deletion, options
// OK) leaves each profile file exactly as it was before the action or exactly as the action
// makes it, and every backup a complete earlier version of the settings file.
//
// The actions run in a child process that says which one it starts; the child is killed
// after a random delay, a hundred times, and the files are compared byte for byte with the
// states an uninterrupted run goes through.

#include "user_session.h"

#include "profile/profile_backup.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;

constexpr int kActions = 20;
constexpr int kKills = 100;
constexpr int kEditorAction = 0;

// Page 0 full, page 1 empty, pages 3 to 12 with one button each (to be deleted).
std::string startingSettings()
{
    std::string text = "[Window]\r\nPage=12\r\nNow=0\r\n[Path]\r\n";
    for (int slot = 0; slot < pages::kSlotCount; ++slot)
        text += "0" + std::to_string(slot) + "=/opt/app" + std::to_string(slot) + "/run\r\n";
    for (int page = 3; page <= 12; ++page)
        text += std::to_string(page) + "5=/usr/bin/tool" + std::to_string(page) + "\r\n";
    text += "[PopUp]\r\n";
    for (int slot = 0; slot < pages::kSlotCount; ++slot)
        text += "0" + std::to_string(slot) + "=\x83\x41\x83\x76\x83\x8A " + std::to_string(slot) +
                "\r\n"; // アプリ n in CP932
    text += "[Title]\r\n0=Main\r\n";
    return text;
}

// Action n: editor OK over a registered button of page 0, that button moved to page 1, the last
// page deleted, options OK with another colour scheme; five rounds.
void perform(UserSession& session, int action)
{
    const int round = action / 4;
    const std::string n = std::to_string(round);
    switch (action % 4) {
    case kEditorAction:
        session.editButton(0, round, "/opt/edited" + n + "/run", "編集 " + n,
                           "/usr/share/icons/edited" + n + ".ico");
        break;
    case 1:
        session.transfer(0, 1, round, move::Mode::Move);
        break;
    case 2:
        session.deleteLastPage();
        break;
    default:
        session.optionsOk(round % 5, round + 1);
        break;
    }
}

struct Files
{
    std::string settings;
    std::string icons;
    bool operator==(const Files&) const = default;
};

Files filesIn(const fs::path& folder)
{
    const auto bytes = [&](const char* name) {
        return fs::exists(folder / name) ? readBytes(folder / name) : std::string("<none>");
    };
    return {bytes("Vnovla.ini"), bytes("icon.ini")};
}

void resetFolder(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    writeBytes(folder / "Vnovla.ini", startingSettings());
}

class WriteCrashTest : public ::testing::Test
{
protected:
    // Runs every action on the folder in a child that writes the number of each action to
    // `report` before starting it, and kActions when done.
    static pid_t startActions(const fs::path& folder, int report)
    {
        const pid_t pid = fork();
        if (pid != 0)
            return pid;
        UserSession session(folder);
        for (int action = 0; action <= kActions; ++action) {
            const auto byte = static_cast<unsigned char>(action);
            if (::write(report, &byte, 1) != 1)
                _exit(2);
            if (action < kActions)
                perform(session, action);
        }
        _exit(session.dialogs.messages.empty() ? 0 : 1);
    }

    static int waitFor(pid_t pid)
    {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
        }
        return status;
    }

    TempDir dir;
};

TEST_F(WriteCrashTest, aKilledLauncherLeavesTheOldOrTheNewFilesAndWholeBackups)
{
    // The states an uninterrupted run goes through: states[n] is before action n.
    const fs::path reference = dir / "reference";
    resetFolder(reference);
    std::vector<Files> states;
    const auto started = std::chrono::steady_clock::now();
    {
        UserSession session(reference);
        for (int action = 0; action < kActions; ++action) {
            states.push_back(filesIn(reference));
            perform(session, action);
        }
        states.push_back(filesIn(reference));
        for (const FakeDialogs::Message& message : session.dialogs.messages)
            ADD_FAILURE() << message.text;
    }
    const auto duration = std::chrono::steady_clock::now() - started;
    for (int action = 0; action < kActions; ++action)
        ASSERT_NE(states[action], states[action + 1]) << "action " << action << " wrote nothing";

    const fs::path folder = dir / "killed";
    std::mt19937 random(20261211);
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count());
    int oldStates = 0;
    int newStates = 0;
    int leftTemporaries = 0;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        resetFolder(folder);
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t pid = startActions(folder, report[1]);
        ASSERT_GT(pid, 0);
        close(report[1]);
        unsigned char byte = 0;
        ASSERT_EQ(read(report[0], &byte, 1), 1) << "the child did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        waitFor(pid);
        int action = byte;
        while (read(report[0], &byte, 1) == 1)
            action = byte;
        close(report[0]);

        const Files now = filesIn(folder);
        const std::size_t at = static_cast<std::size_t>(action);
        std::vector<Files> allowed{states[at]};
        if (action < kActions) {
            allowed.push_back(states[at + 1]);
            // Editor OK writes the settings file and then the icon file: a kill between the
            // two replacements leaves the new registration with the icon file of the old one.
            if (action % 4 == kEditorAction)
                allowed.push_back({states[at + 1].settings, states[at].icons});
        }
        const auto found = std::find(allowed.begin(), allowed.end(), now);
        EXPECT_NE(found, allowed.end()) << "action " << action << " left a torn profile:\n"
                                        << now.settings << "\n"
                                        << now.icons;
        (found == allowed.begin() ? oldStates : newStates) += 1;

        for (const fs::path& backup : profile::listBackups(folder / "Vnovla.ini")) {
            const std::string bytes = readBytes(backup);
            EXPECT_TRUE(std::any_of(states.begin(), states.end(),
                                    [&](const Files& state) { return state.settings == bytes; }))
                << "a torn backup " << backup;
        }
        // What a killed write leaves is only its own hidden temporary copy, which the next
        // start removes.
        profile::ProfileStore store(folder);
        leftTemporaries += store.removeStaleTemporaryFiles(std::chrono::seconds(0));
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "Vnovla.ini" || name == "icon.ini" || name == "backup" ||
                        name == ".Vnovla.ini.lock" || name == ".icon.ini.lock")
                << name;
        }
    }
    RecordProperty("kills_before_the_new_state", oldStates);
    RecordProperty("kills_after_the_new_state", newStates);
    RecordProperty("kills_inside_a_replacement", leftTemporaries);
    std::printf("%d kills: %d with the old state, %d with the new one, %d inside a replacement\n",
                kKills, oldStates, newStates, leftTemporaries);
}

} // namespace
} // namespace vnovla::test
