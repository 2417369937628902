/*
 * Drives the launcher screen from the shared fixture through remote raise requests, the hot key
 * and the session request layer, and checks what the fake view, child windows and shell record.
 * Each test starts the screen from an ini text, then calls Remote_Raise, HotKey_Press or
 * SessionRequests::answer. It compares the raise and focus counts, the page shown and the
 * stay-on-top band. The cases cover page ranges, a half-typed entry, an open editor dialog and
 * digit keys after the hot key.
 */
#include "launcher/launcher_screen.h"
#include "launcher/session_requests.h"

#include "../pages/launcher_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla {
namespace {

using pages::HotKeyAnswer;
using pages::PopupControl;
using pages::RaiseResult;
using pages::StayOnTop;

class LauncherRemoteTest : public test::LauncherFixture
{
};

TEST_F(LauncherRemoteTest, aRaiseShowsTheWindowInItsBandAndTheAskedPage)
{
    // One raise per row: the page asked (none for a plain raise), the answer expected and the page
    // shown after it. With Page=5 and Now=2 in the ini, pages 0 through 5 are accepted and a
    // refusal leaves page 2 in place.
    struct Row
    {
        const char* name;
        std::optional<int> page;
        RaiseResult result;
        int shownPage;
    };
    const std::vector<Row> rows = {
        {"a plain raise keeps the page", std::nullopt, RaiseResult::Done, 2},
        {"a page in range is shown", 4, RaiseResult::Done, 4},
        {"the first page", 0, RaiseResult::Done, 0},
        {"the last page", 5, RaiseResult::Done, 5},
        {"a page beyond the last one is refused, the window still comes up", 6,
         RaiseResult::NoSuchPage, 2},
        {"a negative page is refused", -1, RaiseResult::NoSuchPage, 2},
    };
    // Every row runs with Temae True and then False, so a raise is seen to keep whichever band the
    // ini chose.
    for (const bool onTop : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (onTop ? ", on top" : ", not on top"));
            // Resetting the view clears its counters, so a raiseCount of 1 counts only this row's
            // raise.
            view = {};
            start(std::string("[Window]\nPage=5\nNow=2\nTemae=") + (onTop ? "True" : "False") +
                  "\n");
            // Focus is measured from its count after start, so only the focus the raise itself
            // gives is checked.
            const int focusBefore = view.focusCount;

            EXPECT_EQ(screen->Remote_Raise(row.page), row.result);

            // A refused page still raises the window once, as the rows for 6 and -1 expect.
            EXPECT_EQ(view.raiseCount, 1);
            EXPECT_EQ(screen->cursor().currentPage(), row.shownPage);
            EXPECT_EQ(view.currentPage, row.shownPage);
            EXPECT_EQ(view.stayOnTop, onTop ? StayOnTop::On : StayOnTop::Off);
            EXPECT_EQ(view.focusCount, focusBefore + 1);
        }
    }
}

TEST_F(LauncherRemoteTest, aRaiseLeavesAnUnfinishedEntryItsFocus)
{
    start("[Window]\nPage=5\nNow=1\n");
    // Opening the title entry and typing into it leaves an edit in progress, which the raise must
    // not disturb.
    screen->cursor().MnuTitle_Click();
    screen->cursor().TxtTitle_Change("書きかけ");
    const int focusBefore = view.focusCount;

    EXPECT_EQ(screen->Remote_Raise(), RaiseResult::Done);

    EXPECT_EQ(view.focusCount, focusBefore);
    EXPECT_EQ(screen->cursor().popupState(PopupControl::TxtTitle), pages::PopupState::Open);
}

// The dialog works on the page it was opened on and was taken out of the topmost band so that
// it stays above the launcher: a request meanwhile changes neither.
TEST_F(LauncherRemoteTest, aRaiseWhileADialogIsOpenLeavesPageAndBandAlone)
{
    start("[Window]\nPage=5\nNow=1\nTemae=True\n");
    std::vector<RaiseResult> results;
    // whileOpen runs while the editor dialog is open, so both requests arrive in the middle of the
    // dialog. The page request is refused with DialogOpen, while the plain raise still succeeds.
    childWindows.whileOpen = [&] {
        results.push_back(screen->Remote_Raise(3));
        results.push_back(screen->Remote_Raise());
        EXPECT_EQ(view.stayOnTop, StayOnTop::Off);
        EXPECT_EQ(screen->cursor().currentPage(), 1);
    };

    screen->dialogs().BtnEdit();

    // Both requests raised the window. The editor was opened for page 1, and the band is back on
    // once the dialog has closed.
    EXPECT_EQ(results, (std::vector<RaiseResult>{RaiseResult::DialogOpen, RaiseResult::Done}));
    EXPECT_EQ(view.raiseCount, 2);
    EXPECT_EQ(childWindows.calls, std::vector<std::string>{"editor Page 1 :  ボタンNo. 0"});
    EXPECT_EQ(view.stayOnTop, StayOnTop::On);
    // Once the dialog is gone, the same page request is honoured.
    EXPECT_EQ(screen->Remote_Raise(3), RaiseResult::Done);
    EXPECT_EQ(screen->cursor().currentPage(), 3);
}

TEST_F(LauncherRemoteTest, theHotKeyRaisesThenGivesTheFocusBackAndDigitsLaunchAfterIt)
{
    // Page 0 has a path in slot 01, so pressing the digit 1 launches it.
    start("[Window]\nNow=0\n[Path]\n01=/usr/bin/true\n");

    EXPECT_EQ(screen->HotKey_Press(false), HotKeyAnswer::Raised);
    EXPECT_EQ(view.raiseCount, 1);
    screen->buttons().Form_KeyPress('1');
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls.front().path, "/usr/bin/true");

    // With true, the press returns the focus instead of raising, so the raise count stays at 1.
    EXPECT_EQ(screen->HotKey_Press(true), HotKeyAnswer::ReturnFocus);
    EXPECT_EQ(view.raiseCount, 1);
}

TEST_F(LauncherRemoteTest, theSessionAnswersEachRequestWithTheLineItsSenderReads)
{
    start("[Window]\nPage=5\nNow=1\n");
    launcher::SessionRequests session(*screen);
    std::vector<std::string_view> replies;
    // Asked while the editor is open, page 3 is answered with the dialog-open reply.
    childWindows.whileOpen = [&] { replies.push_back(session.answer({3})); };
    screen->dialogs().BtnEdit();
    // Page 9 is out of range, a request without a page is a plain raise, and page 2 is shown, as
    // the final page check confirms.
    replies.push_back(session.answer({9}));
    replies.push_back(session.answer({std::nullopt}));
    replies.push_back(session.answer({2}));

    EXPECT_EQ(replies,
              (std::vector<std::string_view>{remote::kReplyDialogOpen, remote::kReplyNoPage,
                                             remote::kReplyDone, remote::kReplyDone}));
    EXPECT_EQ(screen->cursor().currentPage(), 2);
    EXPECT_FALSE(session.hotKeyPressed(false));
    EXPECT_TRUE(session.hotKeyPressed(true));
}

} // namespace
} // namespace vnovla
