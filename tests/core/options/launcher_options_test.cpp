/*
 * Runs the launcher screen through its fixture to check when stored colours are applied and how
 * colour slots map to window elements. It also covers what the options, version and readme menu
 * items do. view.appliedColours gains one entry for each time colours are applied, so the tests
 * count entries to see whether the file was read again.
 */
#include "core/pages/launcher_fixture.h"

#include "options/colour_scheme.h"

#include <gtest/gtest.h>

namespace vnovla::test {
namespace {

using options::ColourSlots;
using options::OptionsTab;

class LauncherOptionsTest : public LauncherFixture
{
};

TEST_F(LauncherOptionsTest, startUpAppliesTheStoredColoursBeforeThePageIsDrawn)
{
    // Slot 0 is read as 255, while slot 1's unreadable text leaves its design value.
    create("[Col]\r\n0=255\r\n1=red\r\n");
    screen->Form_Load();
    ASSERT_EQ(view.appliedColours.size(), 1u);
    ColourSlots expected = options::kDesignColours;
    expected[0] = 255;
    EXPECT_EQ(view.appliedColours[0], launcher::windowColours(expected));
    EXPECT_EQ(screen->colours().shown(), expected);
}

// The window is handed one pair per element: the labels' pairs and each gauge's bar and
// background from its slots, except the resource gauges, which keep their design colours.
TEST(WindowColoursTest, eachElementGetsItsPairAndTheResourceGaugesKeepTheirDesign)
{
    // Each slot holds 100 plus its number, so each pair shows which slots it came from; slot 1
    // holds a system colour, which passes through unchanged.
    ColourSlots slots{};
    for (int slot = 0; slot < options::kColourSlotCount; ++slot)
        slots[static_cast<std::size_t>(slot)] = 100 + slot;
    slots[1] = options::kSystemWindowColour;
    const options::WindowColours colours = launcher::windowColours(slots);
    EXPECT_EQ(colours.pageNumber, (options::ColourPair{100, options::kSystemWindowColour}));
    EXPECT_EQ(colours.title, (options::ColourPair{102, 103}));
    EXPECT_EQ(colours.slotNumbers, (options::ColourPair{104, 105}));
    // Gauges 0 to 2 take slot pairs 6/7 to 10/11, and gauge 6 takes 18/19. Gauges 3 to 5 leave
    // slots 12 to 17 aside and keep fixed design pairs.
    const options::ColourPair expected[] = {{106, 107},    {108, 109},        {110, 111},
                                            {12632256, 0}, {12632319, 16512}, {16777152, 8421376},
                                            {118, 119}};
    for (std::size_t gauge = 0; gauge < colours.gauges.size(); ++gauge)
        EXPECT_EQ(colours.gauges[gauge], expected[gauge]) << "gauge " << gauge;
}

// The dialog starts from what the launcher shows; only its OK makes the launcher apply the
// file again.
TEST_F(LauncherOptionsTest, theOptionsDialogGetsTheLauncherStateAndOkAppliesColours)
{
    // Page=4 becomes the request's highest page; slot 2 starts at 255.
    start("[Window]\r\nPage=4\r\n[Col]\r\n2=255\r\n");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        childWindows.confirmOptions = ok;
        // Another program's colour, written while the dialog was open: the launcher reads
        // the file again only after OK.
        childWindows.whileOpen = [&] {
            ASSERT_TRUE(store->WriteSetting("Col", "2", "16777088").ok());
        };
        view.appliedColours.clear();
        screen->menuItem_Click(pages::LauncherCommand::Options);

        const options::OptionsRequest& request = childWindows.optionsRequests.back();
        EXPECT_EQ(request.tab, OptionsTab::Settings1);
        EXPECT_EQ(request.highestPage, 4);
        EXPECT_EQ(request.shell, &shell);
        // Only OK applies colours, once, and picks up 16777088 from the file; Cancel applies
        // nothing and leaves slot 2 at 255.
        EXPECT_EQ(view.appliedColours.size(), ok ? 1u : 0u);
        EXPECT_EQ(screen->colours().shown()[2], ok ? 16777088 : 255);
    }
}

TEST_F(LauncherOptionsTest, versionInformationOpensTheDialogOnItsVersionTab)
{
    start("[Window]\r\nTemae=True\r\n");
    // The dialog opens on its version tab with stay-on-top off while it is open, and the launcher
    // is on top again afterwards.
    screen->menuItem_Click(pages::LauncherCommand::Version);
    EXPECT_EQ(childWindows.calls, (std::vector<std::string>{"options version"}));
    EXPECT_EQ(childWindows.stayOnTopWhileOpen.back(), pages::StayOnTop::Off);
    EXPECT_EQ(view.stayOnTop, pages::StayOnTop::On);
}

TEST_F(LauncherOptionsTest, readMeOpensTheGuideBesideTheProgramElseTheInstalledOne)
{
    // Both help folders are replaced by fresh temporary ones, so the lookup sees only the files
    // this test writes.
    start("");
    TempDir program;
    TempDir docs;
    screen->dialogs().setHelpFolders({program.path(), docs.path()});
    // None installed: said, not opened.
    screen->menuItem_Click(pages::LauncherCommand::ReadMe);
    EXPECT_TRUE(shell.calls.empty());
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages.front().text, utilities::kGuideMissingMessage);
    writeBytes(docs / "readme.txt", "guide");
    screen->menuItem_Click(pages::LauncherCommand::ReadMe);
    writeBytes(program / "readme.txt", "guide");
    // Each press opens the best guide present at that moment: first the installed one, then the
    // program folder's once it exists. The last shell call carries the program folder as its
    // second value, and no further message appears.
    screen->menuItem_Click(pages::LauncherCommand::ReadMe);
    EXPECT_EQ(shell.openedPaths(), (std::vector<std::string>{(docs / "readme.txt").string(),
                                                             (program / "readme.txt").string()}));
    EXPECT_EQ(shell.calls.back().second, program.path().string());
    EXPECT_EQ(dialogs.messages.size(), 1U);
}

} // namespace
} // namespace vnovla::test
