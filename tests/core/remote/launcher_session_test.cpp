/*
 * Tests the launcher session's decision functions on plain values, without touching files or
 * windows. planStart turns the folder lock state, the runtime lock state and whether a request was
 * given into a step, a listen flag, a wait and a warning. chooseHotKeyWay picks the hot key
 * mechanism from an X11 flag and the platform name. HotKeyProblem decides when a failed grab is
 * shown in the field and when it is announced as a notice. endingSteps gives what each ending
 * cause must do.
 */
#include "remote/launcher_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vnovla::remote {
namespace {

using Step = StartPlan::Step;

TEST(LauncherSession, aStartRunsHandsItsRequestOverOrEndsByTheLocksItFinds)
{
    struct Row
    {
        const char* name;
        FolderLock folder;
        RuntimeLock runtime;
        bool request;
        Step step;
        bool listen;
        const char* warning; // a part of it; nullptr: none
    };
    // Read across the rows: the plan listens only when the runtime lock is held, and hands a
    // request over only when another copy holds a lock. Without a request, another copy's lock
    // ends the start quietly. A missing or unavailable runtime lock is warned about when this copy
    // runs.
    const std::vector<Row> rows = {
        {"both locks held: the only copy listens", FolderLock::Held, RuntimeLock::Held, false,
         Step::Run, true, nullptr},
        {"another copy holds the folder, nothing asked", FolderLock::HeldByAnother,
         RuntimeLock::NoRuntimeFolder, false, Step::EndQuietly, false, nullptr},
        {"another copy holds the folder, a request for it", FolderLock::HeldByAnother,
         RuntimeLock::NoRuntimeFolder, true, Step::HandRequest, false, nullptr},
        {"a read-only folder, the runtime lock taken by another", FolderLock::Unavailable,
         RuntimeLock::HeldByAnother, false, Step::EndQuietly, false, nullptr},
        {"a read-only folder, the runtime lock taken by another, a request",
         FolderLock::Unavailable, RuntimeLock::HeldByAnother, true, Step::HandRequest, false,
         nullptr},
        {"a read-only folder, the runtime lock held", FolderLock::Unavailable, RuntimeLock::Held,
         true, Step::Run, true, nullptr},
        {"the folder's lock held, the runtime lock not made: runs deaf", FolderLock::Held,
         RuntimeLock::Unavailable, false, Step::Run, false,
         "--raise と --page の要求を受け付けません"},
        {"the folder's lock held, no runtime folder", FolderLock::Held,
         RuntimeLock::NoRuntimeFolder, true, Step::Run, false, "(実行時フォルダがありません)"},
        {"no lock at all: runs unchecked", FolderLock::Unavailable, RuntimeLock::Unavailable, false,
         Step::Run, false, "確認せずに起動します"},
        {"no lock and no runtime folder", FolderLock::Unavailable, RuntimeLock::NoRuntimeFolder,
         false, Step::Run, false, "確認せずに起動します"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The last argument is the runtime lock path, which a warning may name, as the check after
        // the loop shows.
        const StartPlan plan = planStart(row.folder, row.runtime, row.request, "/run/x.lock");
        EXPECT_EQ(plan.step, row.step);
        EXPECT_EQ(plan.listen, row.listen);
        // Only a request waits for a copy that is still starting.
        EXPECT_EQ(plan.wait.count() > 0, row.step == Step::HandRequest);
        // Only a part of the Japanese text is matched, so the wording around it may change without
        // breaking the row.
        const std::string warning = plan.warning.japanese();
        if (row.warning == nullptr)
            EXPECT_EQ(warning, "");
        else
            EXPECT_NE(warning.find(row.warning), std::string::npos) << warning;
    }
    // The warning for a run that cannot hear requests must name the runtime lock path passed in.
    EXPECT_NE(planStart(FolderLock::Held, RuntimeLock::Unavailable, false, "/run/x.lock")
                  .warning.japanese()
                  .find("/run/x.lock"),
              std::string::npos);
}

TEST(LauncherSession, theHotKeyIsGrabbedOnX11BoundThroughThePortalOnWaylandElseNone)
{
    // The X11 flag alone picks the grab. Without it, both wayland and wayland-egl choose the
    // portal, while xcb and offscreen get no way at all.
    EXPECT_EQ(chooseHotKeyWay(true, "xcb"), HotKeyWay::X11Grab);
    EXPECT_EQ(chooseHotKeyWay(false, "wayland"), HotKeyWay::Portal);
    EXPECT_EQ(chooseHotKeyWay(false, "wayland-egl"), HotKeyWay::Portal);
    EXPECT_EQ(chooseHotKeyWay(false, "xcb"), HotKeyWay::None);
    EXPECT_EQ(chooseHotKeyWay(false, "offscreen"), HotKeyWay::None);
}

TEST(LauncherSession, aFailingHotKeyIsSaidOnceAfterTheFirstFrameAndInTheFieldWhileItFails)
{
    struct Event
    {
        const char* name;
        std::optional<std::string> grab; // nothing: the first frame is shown
        std::string field;
        std::optional<std::string> notice;
    };
    // Traced in order: a failure before the first frame only fills the field, and the first frame
    // announces it once. A new combination failing after that frame is announced at once. Success
    // clears the field, so the next failure is news again.
    const std::vector<Event> events = {
        {"a failure at start waits for the first frame", "A", "A", std::nullopt},
        {"the same failure again is not said twice", "A", "A", std::nullopt},
        {"the first frame says it", std::nullopt, "", "A"},
        {"the same failure after the first frame: still once", "A", "A", std::nullopt},
        {"another combination fails: said at once", "B", "B", "B"},
        {"it works: the field is cleared", "", "", std::nullopt},
        {"failing again is news again", "B", "B", "B"},
    };
    // One object serves every event, because each answer depends on the failures seen before it.
    HotKeyProblem problem;
    for (const Event& event : events) {
        SCOPED_TRACE(event.name);
        if (event.grab) {
            const HotKeyProblem::Shown shown = problem.grabbed(*event.grab);
            EXPECT_EQ(shown.field, event.field);
            EXPECT_EQ(shown.notice, event.notice);
        } else {
            EXPECT_EQ(problem.firstFrameShown(), event.notice);
        }
    }

    // A separate object shows that a failure mended before the first frame leaves nothing for that
    // frame to say.
    HotKeyProblem mended;
    mended.grabbed("A");
    mended.grabbed("");
    EXPECT_EQ(mended.firstFrameShown(), std::nullopt) << "a failure mended before the first frame";
}

TEST(LauncherSession, everyWayOfEndingUnloadsTheWindowAndOnlyTheUnattendedOnesSayNoMessage)
{
    struct Row
    {
        EndCause cause;
        bool unattended;
        bool quitLoop;
    };
    // A signal is unattended and quits the loop, a session end is unattended but leaves the loop
    // alone, and the loop ending by itself is attended.
    for (const Row& row :
         {Row{EndCause::Signal, true, true}, Row{EndCause::SessionEnd, true, false},
          Row{EndCause::LoopEnded, false, false}}) {
        SCOPED_TRACE(static_cast<int>(row.cause));
        const EndingSteps steps = endingSteps(row.cause, false);
        EXPECT_EQ(steps.unattended, row.unattended);
        EXPECT_TRUE(steps.unloadWindow);
        EXPECT_EQ(steps.quitLoop, row.quitLoop);
        // A start-up measurement saves nothing, and still ends.
        const EndingSteps measured = endingSteps(row.cause, true);
        // A measured start-up skips unloading the window, but quitting the loop still follows the
        // cause.
        EXPECT_FALSE(measured.unloadWindow);
        EXPECT_EQ(measured.quitLoop, row.quitLoop);
    }
}

} // namespace
} // namespace vnovla::remote
