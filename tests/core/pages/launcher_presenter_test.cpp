/*
 * Checks LauncherScreen over real profile files in a temporary folder, with fake shell, dialogs,
 * clock, screens and recent documents. It covers how each page's buttons are drawn from the Path,
 * PopUp, Icon and IconPath sections, and how clicks, digit keys and the ALL button launch items.
 * It also covers start-up values read back from the Window section and window positions kept per
 * screen arrangement. The exit tests check what the profile holds afterwards. Positions are stored
 * in twips and used in pixels: in every case here, 15 twips make one pixel, as Top=1500, Left=3000
 * gives the point {200, 100}. Free functions such as keepOnScreen, screenArrangement and
 * readStartupState are tested on their own without a screen.
 */
#include "launcher/launcher_screen.h"

#include "launcher_fixture.h"
#include "pages/page_face.h"
#include "pages/startup_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vnovla {
namespace {

using pages::ButtonFont;
using pages::IconRequest;
using pages::IconSource;
using pages::PopupControl;
using pages::PopupState;
using platform::Answer;
using platform::PixelPoint;
using platform::PixelRect;
using settings::CheckState;

// Replaces the fixture's start so that each test decides whether and when Form_Load runs.
class LauncherTest : public test::LauncherFixture
{
protected:
    // Builds the presenter over the profile files without loading the window: the tests
    // here start it themselves, when they want to.
    void start(const std::string& settings, const std::string& icons = "")
    {
        create(settings, icons);
    }

    // The second field of a shell call is what the click tests compare with the folder expected
    // for each item.
    std::string openedFolder(std::size_t call) const { return shell.calls.at(call).second; }
};

// ---- Page display ---------------------------------------------------------------------------

TEST_F(LauncherTest, pageWithoutDataShowsTenUnregisteredEmptyButtons)
{
    // An empty settings file gives page 0 of a default profile, with nothing registered.
    start("");
    screen->Form_Load();
    ASSERT_TRUE(view.lastFace);
    EXPECT_EQ(view.lastFace->pageNumber, "0");
    EXPECT_EQ(view.lastFace->title, "");
    for (const auto& face : view.lastFace->buttons) {
        EXPECT_EQ(face.caption, "EMPTY");
        EXPECT_EQ(face.font, ButtonFont::Regular7pt);
        EXPECT_EQ(face.tooltip, "未登録");
        EXPECT_EQ(face.icon.source, IconSource::None);
    }
}

// Now=2 shows page 2, whose slots are the keys 20 to 29. PopUp 20 gives slot 0 its tooltip, and
// slots 8 and 9 take their icons from the Icon and IconPath entries.
TEST_F(LauncherTest, kindTextAndIconFollowTheRegisteredPath)
{
    start("[Window]\nNow=2\n"
          "[Title]\n2=Tools\n"
          "[PopUp]\n20=Editor\n"
          "[Path]\n"
          "20=/opt/tools/app.EXE\n"
          "21=/home/u/readme.txt\n"
          "22=/home/u/Desktop/link.lnk\n"
          "23=/home/u/Desktop/LINK.LNK\n"
          "24=/usr/share/\n"
          "25=/usr/share\n"
          "26=/opt/tools/makefile\n"
          "27= \n"
          "28=/opt/tools/suite.dll\n"
          "29=/opt/tools/icons.txt\n"
          "[Icon]\n28=3\n29=\n",
          "[IconPath]\n29=/usr/share/icons/set.ico\n");
    // Form_Load draws the current page; view.lastFace keeps the last page face drawn.
    screen->Form_Load();
    ASSERT_TRUE(view.lastFace);
    EXPECT_EQ(view.lastFace->pageNumber, "2");
    EXPECT_EQ(view.lastFace->title, "Tools");

    struct Row
    {
        int slot;
        std::string caption;
        ButtonFont font;
        IconRequest icon;
    };
    // The extension is matched in lower case only: link.lnk becomes Scut while LINK.LNK keeps its
    // own text, LNK. The extension-less paths, with or without a trailing slash, all read DIR. A
    // value made of one space clears slot 7, which then draws as EMPTY.
    const std::vector<Row> rows = {
        {0, "", ButtonFont::Regular7pt, {IconSource::AssociatedProgram, "/opt/tools/app.EXE", 0}},
        {1, "\rtxt", ButtonFont::Bold9pt, {IconSource::AssociatedProgram, "/home/u/readme.txt", 0}},
        {2,
         "\rScut",
         ButtonFont::Bold9pt,
         {IconSource::AssociatedProgram, "/home/u/Desktop/link.lnk", 0}},
        {3,
         "\rLNK",
         ButtonFont::Bold9pt,
         {IconSource::AssociatedProgram, "/home/u/Desktop/LINK.LNK", 0}},
        {4, "\rDIR", ButtonFont::Bold9pt, {IconSource::AssociatedProgram, "/usr/share/", 0}},
        {5, "\rDIR", ButtonFont::Bold9pt, {IconSource::AssociatedProgram, "/usr/share", 0}},
        {6,
         "\rDIR",
         ButtonFont::Bold9pt,
         {IconSource::AssociatedProgram, "/opt/tools/makefile", 0}},
        {7, "EMPTY", ButtonFont::Regular7pt, {}}, // a cleared slot
        // An index other than 0 takes the item's own icon, without the association lookup.
        {8, "\rdll", ButtonFont::Bold9pt, {IconSource::RegisteredItem, "/opt/tools/suite.dll", 3}},
        // An icon file with no index gives no picture rather than its first icon.
        {9, "\rtxt", ButtonFont::Bold9pt, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        EXPECT_EQ(button(row.slot).caption, row.caption);
        // Slot 0 is skipped because its font cannot be seen on a button without a caption.
        if (row.slot != 0) { // a program has no caption, so its font does not matter
            EXPECT_EQ(button(row.slot).font, row.font);
        }
        EXPECT_EQ(button(row.slot).icon, row.icon);
    }
    // Slot 0 takes its tooltip from PopUp 20, while slot 1 has no PopUp entry and shows the
    // unregistered text.
    EXPECT_EQ(button(0).tooltip, "Editor");
    EXPECT_EQ(button(1).tooltip, "未登録");
}

// Linux programs carry no extension and shortcuts are desktop entries: the kind comes from
// the file itself for an extension-less path.
TEST_F(LauncherTest, kindTextOfLinuxProgramsAndDesktopEntries)
{
    namespace fs = std::filesystem;
    const fs::path items = dir / "items";
    fs::create_directory(items);
    // Writes a shell script under items with the given permissions and returns its full path.
    const auto file = [&](const char* name, fs::perms perms) {
        test::writeBytes(items / name, "#!/bin/sh\n");
        fs::permissions(items / name, perms);
        return (items / name).string();
    };
    const std::string program = file("tool", fs::perms::owner_all);
    // Read and write for the owner, execute for the group only.
    const std::string groupProgram =
        file("shared", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_exec);
    const std::string plain = file("notes", fs::perms::owner_read | fs::perms::owner_write);
    const std::string script = file("run.sh", fs::perms::owner_all);
    const std::string entry = file("editor.desktop", fs::perms::owner_read);
    const std::string upperEntry = file("VIEWER.DESKTOP", fs::perms::owner_all);
    fs::create_directory(items / "bin");
    fs::permissions(items / "bin", fs::perms::owner_all);
    // A symbolic link to the owner-executable program, which is drawn like the program itself.
    fs::create_symlink(program, items / "link");
    const std::string folder = (items / "bin").string();
    const std::string link = (items / "link").string();
    const std::string missing = (items / "gone").string();

    struct Row
    {
        std::string path;
        std::string caption;
    };
    // Program, group program and link draw with no caption; the plain file, the folder and the
    // missing path all read DIR. run.sh keeps its extension as its caption even though it is
    // executable. Desktop entries read Scut in any case, unlike .LNK.
    const std::vector<Row> rows = {
        {program, ""},    {groupProgram, ""}, {link, ""},
        {plain, "\rDIR"}, {folder, "\rDIR"},  {missing, "\rDIR"},
        {script, "\rsh"}, {entry, "\rScut"},  {upperEntry, "\rScut"},
    };
    // Page 0 keys are "0" followed by the slot number, 00 to 08 for the nine rows.
    std::string settings = "[Path]\n";
    for (std::size_t slot = 0; slot < rows.size(); ++slot)
        settings += "0" + std::to_string(slot) + "=" + rows[slot].path + "\n";
    start(settings);
    screen->Form_Load();
    for (std::size_t slot = 0; slot < rows.size(); ++slot)
        EXPECT_EQ(button(static_cast<int>(slot)).caption, rows[slot].caption) << rows[slot].path;

    // "Launch, then close" starts what counts as a program or a shortcut, and leaves a plain
    // extension-less file and a folder alone.
    for (const int slot : {3, 4, 0, 7}) {
        // Slots 3, 4, 0 and 7 are the plain file, the folder, the program and editor.desktop.
        screen->buttons().setCurrentSlot(slot);
        screen->buttons().MnuBtEnd_Click();
    }
    // Only the program and the desktop entry start, in the order chosen, and each start closes the
    // window once.
    EXPECT_EQ(shell.openedPaths(), (std::vector<std::string>{program, entry}));
    EXPECT_EQ(view.closeCount, 2);
}

TEST_F(LauncherTest, iconIndexRules)
{
    struct Row
    {
        std::string index;
        std::string iconFile;
        IconRequest expected;
    };
    // With no icon file, an empty index or 0 asks for the associated program's icon, and any other
    // number asks for the item's own icon at that index. With an icon file the number is used as
    // given, 0 included. An index that is not a number gives no icon request at all, and so does
    // an empty one when an icon file is set.
    const std::vector<Row> rows = {
        {"", "", {IconSource::AssociatedProgram, "/a/b.txt", 0}},
        {"0", "", {IconSource::AssociatedProgram, "/a/b.txt", 0}},
        {"3", "", {IconSource::RegisteredItem, "/a/b.txt", 3}},
        {"abc", "", {}},
        {"2", "/i/set.ico", {IconSource::IconFile, "/i/set.ico", 2}},
        {"0", "/i/set.ico", {IconSource::IconFile, "/i/set.ico", 0}},
        {"", "/i/set.ico", {}},
        {"x", "/i/set.ico", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("index '" + row.index + "' file '" + row.iconFile + "'");
        EXPECT_EQ(pages::buttonFace("", "/a/b.txt", row.index, row.iconFile).icon, row.expected);
    }
}

TEST_F(LauncherTest, redrawingClosesTheTitleEditorAndReadsFreshData)
{
    // A title of one space counts as a cleared title and shows as empty.
    start("[Title]\n0= \n");
    screen->Form_Load();
    EXPECT_EQ(view.lastFace->title, ""); // a cleared title
    screen->cursor().setPopupState(PopupControl::TxtTitle, PopupState::Open);
    // The change goes straight to the store, behind the screen's back, so only a fresh read can
    // show it.
    ASSERT_TRUE(store->WriteSetting("Path", "03", "/home/u/notes.md").ok());
    // Redrawing first closes the open title editor and reports the closed control to the view.
    screen->cursor().ShowPage();
    EXPECT_EQ(screen->cursor().popupState(PopupControl::TxtTitle), PopupState::Closed);
    EXPECT_EQ(view.closedPopups.back(), PopupControl::TxtTitle);
    // The slot written after the first draw now shows its md extension.
    EXPECT_EQ(button(3).caption, "\rmd");
}

// ---- Launching ------------------------------------------------------------------------------

constexpr const char* kPageZero = "[Path]\n"
                                  "01=/usr/share/\n"
                                  "02=/usr/share\n"
                                  "03=/opt/tools/app\n"
                                  "04=notes.txt\n"
                                  "05=/home/u/a b/report.ods\n";

// Each click opens its item in the folder made of the path up to and including its last slash.
// That gives /usr/share/ for "/usr/share/" and /usr/ for "/usr/share". The relative "notes.txt"
// has no slash and so gets no folder at all.
TEST_F(LauncherTest, clickOpensTheItemInItsOwnFolder)
{
    start(kPageZero);
    screen->Form_Load();
    for (int slot = 1; slot <= 5; ++slot)
        screen->buttons().Bt_Click(slot);
    ASSERT_EQ(shell.calls.size(), 5u);
    const std::vector<std::string> folders = {"/usr/share/", "/usr/", "/opt/tools/", "",
                                              "/home/u/a b/"};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        EXPECT_EQ(shell.calls[i].kind, test::FakeShell::Kind::Open);
        EXPECT_EQ(openedFolder(i), folders[i]) << shell.calls[i].path;
    }
    EXPECT_EQ(shell.calls[4].path, "/home/u/a b/report.ods");
    EXPECT_EQ(view.minimiseCount, 0);
    EXPECT_TRUE(clock.pauses.empty());
}

// Slots 0 and 9 are empty on page 0; each click only moves focus, adding 1 to focusCount.
TEST_F(LauncherTest, clickOnEmptyButtonOnlyFocusesThePageScrollBar)
{
    start(kPageZero);
    screen->Form_Load();
    const int focusBefore = view.focusCount;
    screen->buttons().Bt_Click(0);
    screen->buttons().Bt_Click(9);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(view.focusCount, focusBefore + 2);
}

// Each popup is opened in turn; both a click and the digit key for slot 1 must be refused while it
// is open. The click after the last popup closes shows that launching works again.
TEST_F(LauncherTest, launchesAreRefusedWhileAPopupControlIsOpen)
{
    start(kPageZero);
    screen->Form_Load();
    for (const auto control :
         {PopupControl::TxtJanp, PopupControl::LstJanp, PopupControl::TxtTitle}) {
        screen->cursor().setPopupState(control, PopupState::Open);
        screen->buttons().Bt_Click(1);
        screen->buttons().Form_KeyPress('2');
        screen->cursor().setPopupState(control, PopupState::Closed);
    }
    EXPECT_TRUE(shell.calls.empty());
    screen->buttons().Bt_Click(1);
    EXPECT_EQ(shell.calls.size(), 1u);
}

TEST_F(LauncherTest, digitKeysClickTheButtonOfThatSlot)
{
    start(kPageZero);
    screen->Form_Load();
    // Only '3' is a digit, so only slot 3 opens. The other keys, including the characters just
    // outside '0' to '9', open nothing.
    screen->buttons().Form_KeyPress('3');
    screen->buttons().Form_KeyPress('a');
    screen->buttons().Form_KeyPress('/'); // the character before "0"
    screen->buttons().Form_KeyPress(':'); // the character after "9"
    EXPECT_EQ(shell.openedPaths(), std::vector<std::string>{"/opt/tools/app"});
}

// Minimising needs the option Checked: Greyed behaves like Unchecked, and an empty slot never
// minimises.
TEST_F(LauncherTest, minimisesAfterLaunchWhenTheOptionIsChecked)
{
    options.minimiseAfterLaunch = CheckState::Checked;
    start(kPageZero);
    screen->Form_Load();
    screen->buttons().Bt_Click(0); // empty: nothing started, so nothing to get out of the way of
    EXPECT_EQ(view.minimiseCount, 0);
    screen->buttons().Bt_Click(1);
    EXPECT_EQ(view.minimiseCount, 1);
    options.minimiseAfterLaunch = CheckState::Greyed;
    screen->buttons().Bt_Click(1);
    EXPECT_EQ(view.minimiseCount, 1);
}

// The slots are listed out of order, 27 before 22, to show that ALL goes by slot number and not by
// file order.
constexpr const char* kTwoItems = "[Path]\n27=/home/u/b.txt\n22=/home/u/a.txt\n[Window]\nNow=2\n";

TEST_F(LauncherTest, allAsksFirstAndNoStartsNothing)
{
    start(kTwoItems);
    screen->Form_Load();
    const int focusBefore = view.focusCount;
    // The fake dialog answers No to the next question.
    dialogs.setNextAnswer(Answer::No);
    screen->buttons().BtAll_Click();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    const auto& question = dialogs.questions[0];
    EXPECT_EQ(question.text, "現在のページの登録ボタンをすべて実行しますか？");
    EXPECT_EQ(question.caption, "VESKA NOVLA");
    EXPECT_EQ(question.buttons, platform::DialogButtons::YesNo);
    EXPECT_EQ(question.icon, platform::DialogIcon::Question);
    EXPECT_EQ(question.defaultButton, platform::DefaultButton::Second);
    EXPECT_TRUE(shell.calls.empty());
    // Refusing still moves focus once, adding 1 to focusCount.
    EXPECT_EQ(view.focusCount, focusBefore + 1);
    EXPECT_EQ(view.closeCount, 0);
}

TEST_F(LauncherTest, allStartsInSlotOrderWithThePauseBetween)
{
    options.waitCheck = CheckState::Checked;
    options.wait = 1000;
    start(kTwoItems);
    screen->Form_Load();
    dialogs.setNextAnswer(Answer::Yes);
    screen->buttons().BtAll_Click();
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].path, "/home/u/a.txt");
    EXPECT_EQ(shell.calls[1].path, "/home/u/b.txt");
    // The fake clock stamps each start, so the gap between them is the configured pause of 1000
    // ms.
    EXPECT_EQ(shell.calls[1].atMilliseconds - shell.calls[0].atMilliseconds, 1000);
    EXPECT_EQ(screen->buttons().LaunchWait(), 1000);
    EXPECT_EQ(view.closeCount, 0);

    // The pause stays for single clicks, even once the option is off.
    options.waitCheck = CheckState::Unchecked;
    clock.pauses.clear();
    // LaunchWait is still 1000 after the option is unchecked, and a single click pauses for it.
    screen->buttons().Bt_Click(2);
    EXPECT_EQ(clock.pauses, std::vector<int>{1000});

    // An ALL run without the option keeps the pause as well.
    dialogs.setNextAnswer(Answer::Yes);
    screen->buttons().BtAll_Click();
    EXPECT_EQ(screen->buttons().LaunchWait(), 1000);
}

TEST_F(LauncherTest, allWithAPauseOutsideItsRangeKeepsThePause)
{
    options.waitCheck = CheckState::Checked;
    start(kTwoItems);
    screen->Form_Load();
    // 250 is set after loading and taken by the first ALL run. Each later run with an out-of-range
    // value must leave it in place.
    options.wait = 250;
    dialogs.setNextAnswer(Answer::Yes);
    screen->buttons().BtAll_Click();
    // Negative values and values of 32768 and more are refused, and the previous pause of 250 is
    // used again.
    for (const int wait : {-1, -32768, 32768, 100000}) {
        SCOPED_TRACE(wait);
        options.wait = wait;
        dialogs.setNextAnswer(Answer::Yes);
        screen->buttons().BtAll_Click();
        EXPECT_EQ(screen->buttons().LaunchWait(), 250);
    }
    // Every pause taken, whichever wait was set, lasted 250 ms.
    for (const int pause : clock.pauses)
        EXPECT_EQ(pause, 250);
}

// With endCheck set, the window closes once both starts are done.
TEST_F(LauncherTest, allClosesTheLauncherAfterTheLastStartWhenAsked)
{
    options.endCheck = CheckState::Checked;
    start(kTwoItems);
    screen->Form_Load();
    dialogs.setNextAnswer(Answer::Yes);
    screen->buttons().BtAll_Click();
    EXPECT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(view.closeCount, 1);
}

// kPageZero's slot 0 is empty, slots 1 and 2 are folders, and slot 3 is an extension-less path
// that does not exist. None of them is launched or closes the window.
TEST_F(LauncherTest, launchThenCloseOnlyForItemsWithAnExtension)
{
    start(kPageZero);
    screen->Form_Load();
    for (const int slot : {0, 1, 2, 3}) { // empty, folder, folder, extension-less file
        screen->buttons().setCurrentSlot(slot);
        screen->buttons().MnuBtEnd_Click();
    }
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(view.closeCount, 0);

    screen->buttons().setCurrentSlot(5);
    screen->buttons().MnuBtEnd_Click();
    EXPECT_EQ(shell.openedPaths(), std::vector<std::string>{"/home/u/a b/report.ods"});
    EXPECT_EQ(view.closeCount, 1);
}

// Slot 4 is notes.txt, which would be launched, but the open page-number box refuses the launch.
// The close still happens.
TEST_F(LauncherTest, launchThenCloseStillClosesWhenThePageBoxRefusesTheLaunch)
{
    start(kPageZero);
    screen->Form_Load();
    screen->buttons().setCurrentSlot(4);
    screen->cursor().setPopupState(PopupControl::TxtJanp, PopupState::Open);
    screen->buttons().MnuBtEnd_Click();
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(view.closeCount, 1);
}

// Slots are 0 to 9; 10 and -1 leave the earlier 7 in place.
TEST_F(LauncherTest, currentSlotIgnoresSlotsThatDoNotExist)
{
    start("");
    screen->buttons().setCurrentSlot(7);
    screen->buttons().setCurrentSlot(10);
    screen->buttons().setCurrentSlot(-1);
    EXPECT_EQ(screen->buttons().CurrentSlot(), 7);
}

// ---- Start-up -------------------------------------------------------------------------------

TEST_F(LauncherTest, firstStartWithoutSettingsUsesTheDefaults)
{
    start("");
    const pages::WindowStart started = screen->Form_Load();
    // With no settings, the start has no stored position, shows the clock, stays on top and does
    // not start minimised.
    EXPECT_EQ(started, (pages::WindowStart{std::nullopt, true, pages::StayOnTop::On, false}));
    // The default highest page is 15; the page shown is 0.
    EXPECT_EQ(view.highestPage, 15);
    EXPECT_EQ(view.currentPage, 0);
    EXPECT_EQ(view.stayOnTop, pages::StayOnTop::On);
    EXPECT_EQ(view.showPageCount, 1);
    EXPECT_GE(view.focusCount, 1);
}

TEST_F(LauncherTest, startPageComesFromTheFixedPageOrTheLastPage)
{
    struct Row
    {
        std::string window;
        int page;
    };
    // EndTop must be exactly 1 for EndTopNo to be used; 0 or yes fall back to Now. Now beyond the
    // highest page, or negative, gives page 0, and so does an EndTopNo beyond it, without falling
    // back to Now. Page=20 makes Now=16 valid.
    const std::vector<Row> rows = {
        {"EndTop=1\nEndTopNo=3\nNow=5\n", 3},
        {"Now=5\n", 5},
        {"EndTop=0\nEndTopNo=3\nNow=5\n", 5},
        {"EndTop=yes\nEndTopNo=3\nNow=5\n", 5},
        {"Now=16\n", 0}, // beyond the default 15 pages
        {"Page=20\nNow=16\n", 16},
        {"Now=-1\n", 0},
        {"EndTop=1\nEndTopNo=99\nNow=5\n", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window);
        test::writeBytes(dir / "Vnovla.ini", "[Window]\n" + row.window);
        profile::ProfileStore fresh(dir.path());
        EXPECT_EQ(pages::readStartupState(fresh).startPage, row.page);
    }
}

TEST_F(LauncherTest, highestPageSurvivesGarbage)
{
    struct Row
    {
        std::string value;
        int highest;
    };
    // Pages are capped at 1000. A value that is not a 16-bit number, or is negative, empty, or not
    // a number, gives the default 15.
    const std::vector<Row> rows = {
        {"7", 7},       {"0", 0},
        {"1000", 1000}, {"2000", 1000}, // pages up to the limit stay reachable
        {"99999", 15},                  // not a 16-bit number
        {"abc", 15},    {"-3", 15},
        {"", 15},       {std::string("\x01\xff\x80\x00z", 5), 15},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.highest);
        test::writeBytes(dir / "Vnovla.ini", "[Window]\nNow=9\nPage=" + row.value + "\n");
        profile::ProfileStore fresh(dir.path());
        const auto state = pages::readStartupState(fresh);
        EXPECT_EQ(state.highestPage, row.highest);
        // Now=9 survives only where the highest page reaches 9; otherwise the start page is 0.
        EXPECT_EQ(state.startPage, row.highest >= 9 ? 9 : 0);
    }
}

TEST_F(LauncherTest, flagsAndPositionAreRestored)
{
    // Top=1500 and Left=3000 give y 100 and x 200. Time=False hides the clock, Temae=0 turns off
    // stay-on-top, and StartMin=1 starts minimised.
    start("[Window]\nTop=1500\nLeft=3000\nTime=False\nTemae=0\nStartMin=1\nPage=5\nNow=4\n");
    const pages::WindowStart started = screen->Form_Load();
    // The stored values give the point {200, 100}, the window standing on the default screen.
    EXPECT_EQ(started.position, (PixelPoint{200, 100}));
    EXPECT_FALSE(started.clock);
    EXPECT_EQ(started.stayOnTop, pages::StayOnTop::Off);
    EXPECT_TRUE(started.startMinimised);
    EXPECT_EQ(view.stayOnTop, pages::StayOnTop::Off);
    EXPECT_FALSE(screen->top().checked());
    EXPECT_EQ(view.lastFace->pageNumber, "4");

    screen->MnuTemae_Click();
    EXPECT_TRUE(screen->top().checked());
    EXPECT_EQ(view.stayOnTop, pages::StayOnTop::On);
}

// The default fake screen is used here, so each row starts a new LauncherScreen over a fresh store
// and checks where Form_Load places the window.
TEST_F(LauncherTest, positionOffEveryScreenIsBroughtBack)
{
    struct Row
    {
        std::string window;
        std::optional<PixelPoint> expected;
    };
    // One 1920 x 1040 screen; the window is 380 x 101 pixels.
    const std::vector<Row> rows = {
        {"Top=0\nLeft=60000\n", PixelPoint{1540, 0}},      // 4000 px: right of the screen
        {"Top=-3000\nLeft=-9000\n", PixelPoint{0, 0}},     // above and left
        {"Top=1500\nLeft=27000\n", PixelPoint{1800, 100}}, // partly on the screen: stays
        {"Top=1E+30\nLeft=0\n", PixelPoint{0, 939}},       // absurd but readable
        {"Top=100\n", std::nullopt},                       // half a position is none
        {"Top=abc\nLeft=15\n", std::nullopt},
    };
    // Left=60000 is 4000 px, so x is pulled back to 1920 - 380 = 1540. Top=1E+30 is pulled down to
    // 1040 - 101 = 939. Left 27000 is 1800 px, partly on screen, and is kept. Missing or
    // unreadable halves give no position.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window);
        test::writeBytes(dir / "Vnovla.ini", "[Window]\n" + row.window);
        profile::ProfileStore fresh(dir.path());
        // This LauncherScreen is built with no find view and no child windows.
        launcher::LauncherScreen launcher(
            fresh, options, launcher::LauncherViews{view},
            pages::LauncherServices{shell, dialogs, clock, screens, recent});
        EXPECT_EQ(launcher.Form_Load().position, row.expected);
    }
}

// keepOnScreen returns the top-left point as it is while any part of the window shows on a screen.
// Otherwise it clamps the point into the first listed screen.
TEST(KeepOnScreen, movesOnlyWindowsEntirelyOffEveryScreen)
{
    const std::vector<PixelRect> twoScreens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Row
    {
        PixelRect window;
        PixelPoint expected;
    };
    // {2500, 1100} overlaps neither screen, so it is clamped into the first: x to 1920 - 380 =
    // 1540 and y to 1080 - 101 = 979. A window at y -101 with height 101 ends exactly at 0, which
    // counts as not showing.
    const std::vector<Row> rows = {
        {{100, 100, 380, 101}, {100, 100}},
        {{3100, 1000, 380, 101}, {3100, 1000}}, // a corner on the second screen
        {{3300, 100, 380, 101}, {1540, 100}},   // right of the second screen: on the primary
        {{2500, 1100, 380, 101}, {1540, 979}},  // below the second screen only
        {{500, 5000, 380, 101}, {500, 979}},    // far below the first
        {{-1000, -1000, 380, 101}, {0, 0}},
        {{100, -101, 380, 101}, {100, 0}}, // touching the edge is not showing
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.window.x) + "," + std::to_string(row.window.y));
        EXPECT_EQ(pages::keepOnScreen(row.window, twoScreens), row.expected);
    }
    // With no screens there is nothing to clamp into, so the point is returned unchanged.
    EXPECT_EQ(pages::keepOnScreen({-5000, 0, 380, 101}, {}), (PixelPoint{-5000, 0}));
    // The primary screen is listed first, wherever it stands: not the nearest one.
    const std::vector<PixelRect> primaryRight = {{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}};
    // The first listed screen starts at x 1920, so the window is moved to x 1920 even though the
    // screen at 0 is nearer.
    EXPECT_EQ(pages::keepOnScreen({-2000, 100, 380, 101}, primaryRight), (PixelPoint{1920, 100}));
    // A window larger than the screen is aligned with the screen's top-left corner.
    const std::vector<PixelRect> small = {{0, 0, 200, 50}};
    // The window is wider and taller than the screen, so both coordinates go to the screen's
    // origin.
    EXPECT_EQ(pages::keepOnScreen({900, 900, 380, 101}, small), (PixelPoint{0, 0}));
}

// The window reports its moves and state changes in the order its window manager sends them;
// the position saved at exit is the normal window's in every order.
TEST(NormalWindowPosition, isThePositionBeforeTheWindowFilledTheScreenOrWasMinimised)
{
    using State = pages::WindowPlacement::State;
    // Each placement is a state and two points. In the framed reports the two points differ, as
    // {100, 200} and {101, 220}; in the frameless ones they are the same.
    const pages::WindowPlacement normal{State::Normal, {100, 200}, {101, 220}};
    const pages::WindowPlacement moved{State::Normal, {300, 400}, {301, 420}};
    const pages::WindowPlacement cornerStillNormal{State::Normal, {0, 0}, {0, 0}};
    const pages::WindowPlacement fullScreen{State::FillingTheScreen, {0, 0}, {0, 0}};
    const pages::WindowPlacement minimised{State::Minimised, {100, 200}, {101, 220}};
    // A Normal report at {0, 0} is counted as a move in the frameless case but not in the framed
    // case, where it comes right before the window fills the screen.
    const pages::WindowPlacement framelessNormal{State::Normal, {50, 60}, {50, 60}};
    const pages::WindowPlacement framelessMoved{State::Normal, {0, 0}, {0, 0}};
    struct Row
    {
        const char* order;
        std::vector<pages::WindowPlacement> reports;
        PixelPoint expected;
    };
    // A minimised report gives its first point as the normal position, even when it is the only
    // report.
    const std::vector<Row> rows = {
        {"normal", {normal}, {100, 200}},
        {"moved by the user", {normal, moved}, {300, 400}},
        {"state, then the move to the corner", {normal, fullScreen, fullScreen}, {100, 200}},
        {"the move to the corner, then the state",
         {normal, cornerStillNormal, fullScreen},
         {100, 200}},
        {"full screen, then normal again",
         {normal, cornerStillNormal, fullScreen, moved},
         {300, 400}},
        {"minimised", {normal, minimised}, {100, 200}},
        {"started minimised", {minimised}, {100, 200}},
        // Without window frames every move looks alike: the user's move into the corner counts.
        {"frameless, moved to the corner", {framelessNormal, framelessMoved, fullScreen}, {0, 0}},
    };
    for (const Row& row : rows) {
        pages::NormalWindowPosition position;
        for (const auto& report : row.reports)
            position.update(report);
        // position() is given the last report, and its answer depends on all the reports fed to
        // update().
        EXPECT_EQ(position.position(row.reports.back()), row.expected) << row.order;
    }
}

// ---- Shutdown -------------------------------------------------------------------------------

TEST_F(LauncherTest, exitSavesTheWindowStateAndTheNextStartRestoresIt)
{
    // Page=20 allows the change to page 17. The comment line and the Path entry must survive the
    // exit's rewrite of the file.
    start("[Window]\nPage=20\nNow=12\n; kept\n[Path]\n00=/bin/true\n");
    screen->Form_Load();
    // The scroll bar moves to page 17, which is what Now should hold after the exit.
    screen->cursor().ScrNo_Change(17);
    screen->MnuTemae_Click();
    screen->mnuTime_Click();
    // {200, 100} in pixels is saved as Top 1500 and Left 3000 in twips.
    const auto status = screen->Form_Unload({200, 100});
    ASSERT_TRUE(status.ok()) << status.message();

    profile::ProfileStore reread(dir.path());
    // Time and Temae were on by default and each click turned one off, so both save as False.
    EXPECT_EQ(reread.ReadSetting("Window", "Top"), "1500");
    EXPECT_EQ(reread.ReadSetting("Window", "Left"), "3000");
    EXPECT_EQ(reread.ReadSetting("Window", "Page"), "20");
    EXPECT_EQ(reread.ReadSetting("Window", "Now"), "17");
    EXPECT_EQ(reread.ReadSetting("Window", "Time"), "False");
    EXPECT_EQ(reread.ReadSetting("Window", "Temae"), "False");
    EXPECT_EQ(reread.ReadSetting("Path", "00"), "/bin/true");
    // The line "; kept" is still in the file byte for byte, so the exit rewrote only keys and left
    // comments in place.
    EXPECT_NE(test::readBytes(dir / "Vnovla.ini").find("; kept"), std::string::npos);
    EXPECT_EQ(recent.clearCount, 0);

    const auto state = pages::readStartupState(reread);
    EXPECT_EQ(state.startPage, 17);
    EXPECT_EQ(state.position, (pages::TwipPosition{1500, 3000}));
    EXPECT_FALSE(state.clock);
    EXPECT_FALSE(state.alwaysOnTop);
}

// Each session loads and exits a new LauncherScreen over a fresh store, with the fake screens set
// to one arrangement. The position saved under each arrangement's key is what the next session
// with that arrangement loads.
TEST_F(LauncherTest, eachScreenArrangementGetsBackItsOwnPosition)
{
    const std::vector<PixelRect> two = {{0, 0, 1920, 1040}, {1920, -200, 1280, 1024}};
    const std::vector<PixelRect> one = {{0, 0, 1920, 1040}};
    // Returns where Form_Load placed the window, then exits with the window at moveTo.
    const auto session = [&](const std::vector<PixelRect>& arrangement, PixelPoint moveTo) {
        screens.screens = arrangement;
        profile::ProfileStore fresh(dir.path());
        launcher::LauncherScreen launcher(
            fresh, options, launcher::LauncherViews{view},
            pages::LauncherServices{shell, dialogs, clock, screens, recent});
        const auto started = launcher.Form_Load().position;
        EXPECT_TRUE(launcher.Form_Unload(moveTo).ok());
        return started;
    };
    // With two screens the user puts the window on the second one.
    test::writeBytes(dir / "Vnovla.ini", "[Window]\nTop=1500\nLeft=3000\n");
    // Top=1500 and Left=3000 give {200, 100}. The exit at {2500, -100} saves Top -1500 and Left
    // 37500 under the two-screen key.
    EXPECT_EQ(session(two, {2500, -100}), (PixelPoint{200, 100}));
    // The stored value is Top then Left, in twips: -100 × 15 and 2500 × 15.
    EXPECT_EQ(profile::ProfileStore(dir.path())
                  .ReadSetting("Screens", "1920x1040+0+0_1280x1024+1920-200"),
              "-1500,37500");
    // The second screen is unplugged: the window comes back on the primary's nearest edge,
    // and the user moves it there.
    EXPECT_EQ(session(one, {700, 300}), (PixelPoint{1540, 0}));
    // Plugged in again, the window goes back where it was with two screens...
    EXPECT_EQ(session(two, {2500, -100}), (PixelPoint{2500, -100}));
    // ...and alone, where it was alone.
    EXPECT_EQ(session(one, {700, 300}), (PixelPoint{700, 300}));
    // With no key for the single screen, that session used the last Top and Left, the off-screen
    // {2500, -100}. It clamped them to {1540, 0}.
    profile::ProfileStore reread(dir.path());
    // Top and Left still follow the last exit, at {700, 300}: 300 × 15 and 700 × 15.
    EXPECT_EQ(reread.ReadSetting("Window", "Top"), "4500") << "the last position as before";
    EXPECT_EQ(reread.ReadSetting("Window", "Left"), "10500");
    // An unreadable kept position falls back to the last one.
    test::writeBytes(dir / "Vnovla.ini",
                     "[Window]\nTop=1500\nLeft=3000\n[Screens]\n1920x1040+0+0=abc\n");
    // "abc" cannot be read under the single-screen key, so Top=1500 and Left=3000 give {200, 100}.
    EXPECT_EQ(session(one, {0, 0}), (PixelPoint{200, 100}));
}

// The same, with monitors coming and going while the launcher runs.
TEST_F(LauncherTest, aRunningWindowFollowsItsMonitorAwayAndBack)
{
    const std::vector<PixelRect> two = {{0, 0, 1920, 1040}, {1920, -200, 1280, 1024}};
    const std::vector<PixelRect> one = {{0, 0, 1920, 1040}};
    screens.screens = two;
    // Left=37500 and Top=1500 put the window at {2500, 100}, on the second screen.
    start("[Window]\nTop=1500\nLeft=37500\n");
    ASSERT_EQ(screen->Form_Load().position, (PixelPoint{2500, 100}));
    struct Step
    {
        const char* name;
        std::vector<PixelRect> screens;
        PixelPoint window; // where the window stands when the screens change
        std::optional<PixelPoint> expected;
    };
    // Screens_Change returns the point to move to, or nothing when the window needs no move. On
    // each change the place where the window stood is kept for the arrangement being left. That is
    // why plugging the second screen in again returns {2500, 100}. After the window moved to
    // {2600, 50} and the screen was unplugged again, the single screen gives back its own place,
    // {1540, 100}.
    const Step steps[] = {
        {"nothing changed", two, {2500, 100}, std::nullopt},
        {"unplugged: the primary's nearest edge", one, {2500, 100}, PixelPoint{1540, 100}},
        {"plugged in again: where it was", two, {1540, 100}, PixelPoint{2500, 100}},
        {"unplugged again: where it was moved to alone", one, {2600, 50}, PixelPoint{1540, 100}},
        {"a place on the remaining screen stays", {{0, 0, 1920, 1080}}, {1540, 100}, std::nullopt},
        {"no screens at all: nothing to place on", {}, {1540, 100}, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        screens.screens = step.screens;
        // The window point is where the window stood under the earlier arrangement.
        EXPECT_EQ(screen->Screens_Change(step.window), step.expected);
    }
    // Each arrangement's place is saved at exit, the current one from where the window is.
    screens.screens = two;
    // {2600, 50} is where the window stood when the second screen was last unplugged.
    ASSERT_EQ(screen->Screens_Change({1540, 100}), (PixelPoint{2600, 50}));
    ASSERT_TRUE(screen->Form_Unload({2600, 50}).ok());
    profile::ProfileStore reread(dir.path());
    // 750 and 39000 are 50 and 2600 pixels times 15. 1500 and 23100 are 100 and 1540, saved under
    // both single-screen keys, 1920x1040 and 1920x1080.
    EXPECT_EQ(reread.ReadSetting("Screens", "1920x1040+0+0_1280x1024+1920-200"), "750,39000");
    EXPECT_EQ(reread.ReadSetting("Screens", "1920x1040+0+0"), "1500,23100");
    EXPECT_EQ(reread.ReadSetting("Screens", "1920x1080+0+0"), "1500,23100");
}

// Scripts change the file while the launcher runs (vnovla-profile import or restore): the
// launcher acts on the file as it is, and its exit puts back nothing it did not change itself.
TEST_F(LauncherTest, whatAnotherProgramWritesWhileTheLauncherRunsIsSeenAndKept)
{
    // Both flags start True and the window stands at {200, 100}, so an exit at that point changes
    // no position.
    start("[Window]\nPage=5\nNow=1\nTop=1500\nLeft=3000\nTime=True\nTemae=True\n");
    screen->Form_Load();
    const auto script = [&](const std::vector<profile::ProfileWrite>& writes) {
        profile::ProfileStore other(dir.path());
        ASSERT_TRUE(other.WriteSettings(writes).ok());
    };
    // Another store writes to the same file: five pages become twenty, page 20 gets a title, and
    // Temae turns off.
    script({{"Window", "Page", "20"}, {"Title", "20", "Imported"}, {"Window", "Temae", "False"}});

    // Raising at page 20 is only possible after the screen reads the new page count from the file.
    EXPECT_EQ(screen->Remote_Raise(20), pages::RaiseResult::Done);
    EXPECT_EQ(screen->cursor().currentPage(), 20);
    EXPECT_EQ(view.highestPage, 20);
    EXPECT_EQ(view.lastFace->title, "Imported");
    dialogs.setNextAnswer(Answer::Yes);
    // The added page is numbered from the count the other program wrote, so the question names
    // page 21 and Page is saved as 21.
    screen->cursor().MnuPagePlus_Click();
    EXPECT_EQ(dialogs.questions.back().text, "Page 21 を追加してもよろしいですか？");
    EXPECT_EQ(read("Window", "Page"), "21");

    // A restore of an older backup takes pages away: the page shown goes with them.
    script({{"Window", "Page", "3"}, {"Window", "Time", "False"}, {"Window", "Now", "2"}});
    // Reactivating the window reads the file again. The shown page, 21, is past the new highest
    // page, 3, so it becomes 3, not the Now of 2 that was written.
    screen->Form_Activate();
    EXPECT_EQ(view.highestPage, 3);
    EXPECT_EQ(view.currentPage, 3);
    EXPECT_EQ(view.lastFace->pageNumber, "3");

    // Unmoved, unticked: the exit saves the page the user went to and nothing else.
    ASSERT_TRUE(screen->Form_Unload({200, 100}).ok());
    // The Page of 3 written by the script stays, and Now records the page the screen ended on.
    EXPECT_EQ(read("Window", "Page"), "3");
    EXPECT_EQ(read("Window", "Now"), "3");
    EXPECT_EQ(read("Window", "Temae"), "False");
    EXPECT_EQ(read("Window", "Time"), "False");

    // Nothing changed at all: the exit leaves the file as another program wrote it.
    start("[Window]\nPage=5\nNow=1\nTop=1500\nLeft=3000\nTime=True\nTemae=True\n"
          "[Screens]\n1920x1040+0+0=1500,3000\n");
    // The second run starts with a Screens entry for the default screen, matching Top and Left.
    screen->Form_Load();
    // Now and Top change on disk after loading, but the screen itself changes nothing.
    script({{"Window", "Now", "4"}, {"Window", "Top", "0"}});
    const std::string written = settingsBytes();
    ASSERT_TRUE(screen->Form_Unload({200, 100}).ok());
    // The file is byte for byte what the script left.
    EXPECT_EQ(settingsBytes(), written);
}

// A native Wayland window stands where the compositor puts it; what it reports as its position
// is no place on the screen and must not replace the one stored.
TEST_F(LauncherTest, whereThePlatformAppliesNoPositionNoneIsAppliedOrSaved)
{
    // The fake screens report that positions are not applied here.
    screens.applied = false;
    start("[Window]\nTop=1500\nLeft=3000\nNow=1\n[Screens]\n1920x1040+0+0=4500,6000\n");
    // No position is returned to apply, although Top, Left and a Screens entry are stored.
    EXPECT_EQ(screen->Form_Load().position, std::nullopt);
    screen->cursor().ScrNo_Change(2);
    screens.screens = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    // A new arrangement moves nothing either.
    EXPECT_EQ(screen->Screens_Change({-3, -30}), std::nullopt);
    ASSERT_TRUE(screen->Form_Unload({-3, -30}).ok());
    EXPECT_EQ(read("Window", "Top"), "1500");
    EXPECT_EQ(read("Window", "Left"), "3000");
    EXPECT_EQ(read("Window", "Now"), "2");
    // Top and Left keep their stored values and only Now records the page. No key is added for the
    // two-screen arrangement.
    EXPECT_EQ(store->settingsFile().keyNames("Screens"), std::vector<std::string>{"1920x1040+0+0"});
}

// Monitors plugged back in come in another order; the key names the same arrangement, and a
// place kept under a key of the former, listing-ordered kind is still found.
TEST(ScreenArrangement, doesNotDependOnTheOrderTheScreensAreListedIn)
{
    // a stands at the origin; b and c stand to its right; d sits above b, at the same x.
    const PixelRect a{0, 0, 1920, 1040}, b{1920, 0, 1280, 1024}, c{3200, 0, 1280, 1024},
        d{1920, -1024, 1280, 1024};
    struct Row
    {
        std::vector<PixelRect> listed;
        const char* key;
    };
    // The key lists each screen as width x height then signed x and y, joined by underscores. The
    // first listed screen comes first; the others follow in one order whatever order they were
    // listed in. A different first screen gives a different key.
    const Row rows[] = {
        {{a}, "1920x1040+0+0"},
        {{a, b}, "1920x1040+0+0_1280x1024+1920+0"},
        {{a, b, c}, "1920x1040+0+0_1280x1024+1920+0_1280x1024+3200+0"},
        {{a, c, b}, "1920x1040+0+0_1280x1024+1920+0_1280x1024+3200+0"},
        {{a, c, b, d}, "1920x1040+0+0_1280x1024+1920-1024_1280x1024+1920+0_1280x1024+3200+0"},
        // The primary screen stays first: another primary is another arrangement.
        {{b, c, a}, "1280x1024+1920+0_1920x1040+0+0_1280x1024+3200+0"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(pages::screenArrangement(row.listed), row.key) << row.key;

    test::TempDir dir;
    test::writeBytes(dir / "Vnovla.ini",
                     "[Screens]\n1920x1040+0+0_1280x1024+3200+0_1280x1024+1920+0=750,39000\n"
                     "1280x1024+1920+0_1920x1040+0+0=15,30\n");
    // Both keys in the file follow the listing order of an earlier run rather than the order
    // screenArrangement builds now.
    profile::ProfileStore store(dir.path());
    const auto kept = [&](const std::vector<PixelRect>& listed) {
        return pages::readArrangementPosition(store, listed);
    };
    EXPECT_EQ(kept({a, b, c}), (pages::TwipPosition{750, 39000}));
    EXPECT_EQ(kept({a, c, b}), (pages::TwipPosition{750, 39000}));
    // {b, a} starts with b, so it matches the key that starts with b, which holds 15,30.
    EXPECT_EQ(kept({b, a}), (pages::TwipPosition{15, 30}));
    // {a, b} starts with a, and no kept key starts with a and has b as its only other screen.
    EXPECT_EQ(kept({a, b}), std::nullopt) << "another primary screen";
    // Once saved under the ordered key, that one wins.
    ASSERT_TRUE(store.WriteSetting("Screens", pages::screenArrangement({{c, a, b}}), "1,2").ok());
    // {c, a, b} makes c the first screen, so its key differs from the {a, c, b} arrangement and
    // the older key is still read.
    EXPECT_EQ(kept({a, c, b}), (pages::TwipPosition{750, 39000}));
    ASSERT_TRUE(store.WriteSetting("Screens", pages::screenArrangement({{a, c, b}}), "1,2").ok());
    // A key in today's order for {a, c, b} is read before the older listing-ordered key.
    EXPECT_EQ(kept({a, c, b}), (pages::TwipPosition{1, 2}));
}

TEST_F(LauncherTest, exitWithFixedStartPageSavesNowAsZeroAndClearsRecentFilesWhenAsked)
{
    options.endTop = CheckState::Checked;
    options.endSaikin = CheckState::Checked;
    // EndTop=1 and EndTopNo=3 start on page 3 even though Now is 5.
    start("[Window]\nEndTop=1\nEndTopNo=3\nNow=5\n");
    screen->Form_Load();
    EXPECT_EQ(screen->cursor().currentPage(), 3);
    ASSERT_TRUE(screen->Form_Unload({0, 0}).ok());
    profile::ProfileStore reread(dir.path());
    // With the fixed start page option on, the exit saves Now as 0 rather than the page shown.
    EXPECT_EQ(reread.ReadSetting("Window", "Now"), "0");
    EXPECT_EQ(reread.ReadSetting("Window", "Top"), "0");
    EXPECT_EQ(reread.ReadSetting("Window", "Time"), "True");
    EXPECT_EQ(reread.ReadSetting("Window", "Temae"), "True");
    // endSaikin set clears the recent documents once at exit.
    EXPECT_EQ(recent.clearCount, 1);
}

// With a folder at the settings path, the store can neither read nor write the file.
TEST_F(LauncherTest, exitThatCannotSaveSaysSoAndWritesNothing)
{
    // A folder where the settings file should be: it can be neither read nor replaced.
    std::filesystem::create_directory(dir / "Vnovla.ini");
    // Built by hand rather than through create, which would write the settings file where the
    // folder stands.
    store = std::make_unique<profile::ProfileStore>(dir.path());
    screen = std::make_unique<launcher::LauncherScreen>(
        *store, options, launcher::LauncherViews{view},
        pages::LauncherServices{shell, dialogs, clock, screens, recent});
    screen->Form_Load();
    const auto status = screen->Form_Unload({10, 10});
    // The failed save is reported as a status with a message.
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.message().empty());
    // The folder is still there, so the failed exit did not replace it.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Vnovla.ini"));
}

TEST(VersionedCaption, minorVersionAndRevisionRunTogether)
{
    // Minor 2 and revision 9 read 29, and minor 10 and revision 0 read 100: the two numbers are
    // joined with no separator.
    EXPECT_EQ(pages::versionedCaption(0, 2, 9), "VESKA NOVLA Ver.0.29");
    EXPECT_EQ(pages::versionedCaption(1, 10, 0), "VESKA NOVLA Ver.1.100");
}

TEST(RealText, wholeCoordinatesHaveNoFraction)
{
    EXPECT_EQ(pages::realText(1500.0f), "1500");
    EXPECT_EQ(pages::realText(-45.0f), "-45");
    EXPECT_EQ(pages::realText(0.0f), "0");
    // A fractional value keeps its fraction; whole values print with no decimal point.
    EXPECT_EQ(pages::realText(1234.5f), "1234.5");
}

} // namespace
} // namespace vnovla
