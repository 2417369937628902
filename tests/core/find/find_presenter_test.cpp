/*
 * Tests FindPresenter, which searches the buttons stored in profile settings as text is typed,
 * reports each match count to a FindView and hands a chosen button to FoundButtonActions.
 * Recording fakes turn every call into a string, so both the order and the arguments of calls can
 * be compared. The fixture writes a settings file and an icon file into a temporary folder; tests
 * also write through a second ProfileStore to show the presenter notices outside changes. The last
 * test runs through the launcher fixture to check that a found button starts like a click and that
 * showing it turns to its page.
 */
#include "find/find_presenter.h"

#include "core/pages/launcher_fixture.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnovla::find {
namespace {

// Records each view call as text, e.g. showMatches(2) as "matches 2".
class RecordingFindView : public FindView
{
public:
    void openFind() override { calls.push_back("open"); }
    void showMatches(int count) override { calls.push_back("matches " + std::to_string(count)); }
    void closeFind() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

// Records actions as "start page-slot" or "show page-slot", so "start 7-2" means page 7, slot 2.
class RecordingActions : public FoundButtonActions
{
public:
    void startFound(int page, int slot) override
    {
        calls.push_back("start " + std::to_string(page) + "-" + std::to_string(slot));
    }
    void showFound(int page, int slot) override
    {
        calls.push_back("show " + std::to_string(page) + "-" + std::to_string(slot));
    }
    void findClosed() override { calls.push_back("closed"); }
    std::vector<std::string> calls;
};

class FindPresenterTest : public ::testing::Test
{
protected:
    // Key "72" is page 7 slot 2; its [Icon] value 2 and the icon.ini path give the row's picture.
    FindPresenterTest()
    {
        test::writeBytes(dir / "Vnovla.ini", "[Window]\nPage=9\n[Path]\n00=/usr/bin/mousepad\n"
                                             "72=/usr/bin/gimp\n[PopUp]\n00=メモ帳\n72=画像\n"
                                             "[Icon]\n72=2\n");
        test::writeBytes(dir / "icon.ini", "[IconPath]\n72=/icons/gimp.ico\n");
    }

    // Members are built in declaration order, so the folder, store, view and actions exist before
    // the presenter that takes them.
    test::TempDir dir;
    profile::ProfileStore store{dir.path()};
    RecordingFindView view;
    RecordingActions actions;
    FindPresenter presenter{store, view, actions};
};

TEST_F(FindPresenterTest, theListFollowsTheTextAndAnEmptyBoxListsNothing)
{
    // Expected calls: "ﾒﾓ" matches the tooltip メモ帳 once, "ﾒﾓx" nothing, an empty box nothing, and
    // "/usr" both paths.
    presenter.open();
    presenter.TxtFind_Change("ﾒﾓ");
    presenter.TxtFind_Change("ﾒﾓx");
    presenter.TxtFind_Change("");
    presenter.TxtFind_Change("/usr");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"open", "matches 1", "matches 0", "matches 0",
                                                    "matches 2"}));
    // A row reads "page-slot", two spaces, tooltip, two spaces, program file name without its
    // folder; a row past the end is empty.
    EXPECT_EQ(presenter.rowText(0), "0-0  メモ帳  mousepad");
    EXPECT_EQ(presenter.rowText(1), "7-2  画像  gimp");
    EXPECT_EQ(presenter.rowText(2), "");
    // The row's picture is the button's own: icon 2 of its icon file.
    EXPECT_EQ(presenter.rowIcon(1),
              (pages::IconRequest{pages::IconSource::IconFile, "/icons/gimp.ico", 2}));
}

TEST_F(FindPresenterTest, typingOnNarrowsTheListUnlessTheFileChanged)
{
    presenter.open();
    for (const char* typed : {"m", "mo", "mou"})
        presenter.TxtFind_Change(typed);
    EXPECT_EQ(presenter.matchCount(), 1);
    presenter.TxtFind_Change("m"); // a deleted letter looks at every button again
    EXPECT_EQ(presenter.matchCount(), 2);
    // Another program registers a match while the list narrows: it is listed all the same.
    profile::ProfileStore other(dir.path());
    // Writing 91 changes the file, so the narrowing that would search only the previous "m"
    // matches looks at every button again.
    ASSERT_TRUE(other.WriteSetting("Path", "91", "/usr/bin/mousetrap").ok());
    presenter.TxtFind_Change("mou");
    EXPECT_EQ(presenter.matchCount(), 2);
    // With no tooltip the row is "9-1" + "  " + "" + "  " + "mousetrap", hence four spaces.
    EXPECT_EQ(presenter.rowText(1), "9-1    mousetrap");
}

TEST_F(FindPresenterTest, enterStartsAltEnterShowsAndEscOnlyCloses)
{
    // Each choice must close the find as well as act.
    const auto choose = [this](const std::string& typed, FoundAction action) {
        presenter.open();
        presenter.TxtFind_Change(typed);
        presenter.LstFind_Choose(0, action);
        EXPECT_FALSE(presenter.isOpen());
    };
    choose("gimp", FoundAction::Start);
    choose("めも", FoundAction::ShowPage);
    presenter.open();
    presenter.TxtFind_Change("gimp");
    // A row beyond the list starts nothing and leaves the find open until close().
    presenter.LstFind_Choose(5, FoundAction::Start); // no such row
    presenter.close();
    // A second close adds no further "closed" to the actions.
    presenter.close();
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"start 7-2", "show 0-0", "closed"}));
    EXPECT_EQ(view.calls.back(), "close");
}

TEST_F(FindPresenterTest, aButtonChangedSinceItWasFoundIsNotStartedButSearchedAgain)
{
    presenter.open();
    presenter.TxtFind_Change("gimp");
    profile::ProfileStore other(dir.path());
    // The found button's path changes before it is chosen; row 0 is not started, the search runs
    // again and "gimp" now matches nothing.
    ASSERT_TRUE(other.WriteSetting("Path", "72", "/usr/bin/rm-everything").ok());
    presenter.LstFind_Choose(0, FoundAction::Start);
    EXPECT_TRUE(actions.calls.empty());
    EXPECT_TRUE(presenter.isOpen());
    EXPECT_EQ(view.calls.back(), "matches 0");
}

// ---- The launcher's side -------------------------------------------------------------------

using LauncherFindTest = test::LauncherFixture;

TEST_F(LauncherFindTest, aFoundButtonStartsAsAClickDoesAndShowsItsPageWithTheSlotMarked)
{
    options.minimiseAfterLaunch = settings::CheckState::Checked;
    // Page=800 allows page 700, and key "7003" is page 700 slot 3.
    start("[Window]\nPage=800\nNow=0\n[Path]\n7003=/usr/bin/mousepad\n");
    screen->cursor().MnuTitle_Click();
    ASSERT_NE(screen->find(), nullptr);
    screen->find()->MnuFindBt_Click();
    EXPECT_EQ(view.openFindCount, 1);
    // Opening the find closes the title pop-up the title menu opened.
    EXPECT_EQ(screen->cursor().popupState(pages::PopupControl::TxtTitle),
              pages::PopupState::Closed);
    // Chosen in the pop-up, the button starts through the same door, the keyboard back on ScrNo.
    const int focusBefore = view.focusCount;
    screen->find()->presenter().TxtFind_Change("mousepad");
    ASSERT_EQ(view.matchCount, 1);
    screen->find()->presenter().LstFind_Choose(0, FoundAction::Start);
    EXPECT_EQ(view.focusCount, focusBefore + 1);
    // The found button started exactly one shell call; it is cleared to compare a direct start.
    ASSERT_EQ(shell.calls.size(), 1U);
    shell.calls.clear();
    view.minimiseCount = 0;

    screen->buttons().startButton(700, 3);
    ASSERT_EQ(shell.openedPaths(), std::vector<std::string>{"/usr/bin/mousepad"});
    // The second part of the call is the program's folder.
    EXPECT_EQ(shell.calls[0].second, "/usr/bin/");
    // Minimising follows the minimiseAfterLaunch option set above.
    EXPECT_EQ(view.minimiseCount, 1);
    EXPECT_EQ(screen->cursor().currentPage(), 0); // starting does not turn the page

    // An empty slot sends nothing to the shell.
    screen->buttons().startButton(700, 4); // an empty slot
    EXPECT_EQ(shell.calls.size(), 1U);

    // Showing turns to page 700 and marks slot 3, unlike starting.
    screen->buttons().showButton(700, 3);
    EXPECT_EQ(screen->cursor().currentPage(), 700);
    EXPECT_EQ(view.lastFace->pageNumber, "700");
    EXPECT_EQ(screen->buttons().CurrentSlot(), 3);
    EXPECT_EQ(view.markedSlots, std::vector<int>{3});
}

} // namespace
} // namespace vnovla::find
