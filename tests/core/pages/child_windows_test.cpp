#include "launcher_fixture.h"

#include <gtest/gtest.h>

namespace vnovla::test {
namespace {

using pages::StayOnTop;

class ChildWindowsTest : public LauncherFixture
{
};

// Each dialog opens below the topmost band, so it never hides behind the launcher; afterwards
// the launcher is back on top only when its menu says so, and shows its page afresh.
TEST_F(ChildWindowsTest, dialogsOpenBelowTheBandAndTheLauncherRedrawsAfter)
{
    for (const bool onTop : {true, false}) {
        SCOPED_TRACE(onTop ? "always on top" : "not on top");
        childWindows.calls.clear();
        childWindows.stayOnTopWhileOpen.clear();
        start(std::string("[Window]\nNow=3\nTemae=") + (onTop ? "True" : "False") + "\n");
        screen->buttons().setCurrentSlot(7);

        const int drawsBefore = view.showPageCount;
        screen->dialogs().BtnEdit();
        screen->dialogs().MnuBtMove_Click();
        screen->dialogs().MnuOption_Click();
        EXPECT_EQ(view.showPageCount, drawsBefore + 3);

        EXPECT_EQ(childWindows.calls, (std::vector<std::string>{"editor Page 3 :  ボタンNo. 7",
                                                                "move 3 15", "options"}));
        for (const auto& state : childWindows.stayOnTopWhileOpen)
            EXPECT_EQ(state, StayOnTop::Off);
        EXPECT_EQ(view.stayOnTop, onTop ? StayOnTop::On : StayOnTop::Off);
    }
}

// The dialogs' presenters are built by the launcher: each gets what the launcher holds for it.
TEST_F(ChildWindowsTest, theDialogsWorkWithWhatTheLauncherHandsThem)
{
    start("[Window]\nNow=2\n");
    const platform::Application memo{"メモ帳", "/usr/share/applications/memo.desktop", "memo"};
    childWindows.pickedApplication = memo;
    std::string chosenPath;
    childWindows.inEditor = [&](editor::EditorPresenter& editor) {
        editor.BtApps_Click();
        chosenPath = editor.path();
    };
    screen->dialogs().BtnEdit();
    EXPECT_EQ(chosenPath, memo.desktopFile) << "the editor picks through the launcher's picker";

    int saved = 0;
    screen->dialogs().setOptionsSaved([&saved] { ++saved; });
    screen->dialogs().setHotKeyProblem("Ctrl+Alt+Space は使えません");
    for (const bool ok : {false, true}) {
        childWindows.confirmOptions = ok;
        screen->dialogs().MnuOption_Click();
        EXPECT_EQ(childWindows.optionsRequests.back().hotKeyProblem, "Ctrl+Alt+Space は使えません");
        EXPECT_EQ(saved, ok ? 1 : 0) << (ok ? "OK" : "Cancel");
    }
}

TEST_F(ChildWindowsTest, pagesAddedInTheMoveDialogWidenThePageRange)
{
    start("[Window]\nNow=2\nPage=4\n");
    childWindows.highestAfterMove = 6;
    childWindows.store = store.get();
    screen->dialogs().MnuBtMove_Click();
    EXPECT_EQ(screen->cursor().highestPage(), 6);
    EXPECT_EQ(view.highestPage, 6);
    EXPECT_EQ(view.currentPage, 2);
}

} // namespace
} // namespace vnovla::test
