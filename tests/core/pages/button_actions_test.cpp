/*
 * Tests what the launcher's buttons do with dropped files and with the button menu's clear and
 * open-folder commands, through a fixture that starts the launcher from given settings bytes. In
 * register mode a drop writes the first file's path and name under the button's key and redraws
 * the button. In pass-to-program mode the button's program is started with that file. Clearing
 * asks first, keeps a backup of the settings file and blanks the button's keys. Each test checks
 * the settings bytes, the shell calls, the dialogs and the drawn button.
 */
#include "launcher_fixture.h"
#include "profile/profile_backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vnovla {
namespace {

using platform::Answer;
using settings::DropMode;
using test::FakeShell;

// ---- Drop: register mode ----------------------------------------------------------------------

class DropTest : public test::LauncherFixture
{
};

TEST_F(DropTest, registersTheFileAndItsNameOnAFreeButton)
{
    options.drop = DropMode::Register;
    // Page 2 is current, so button 3 is stored under key "23": the page digit followed by the
    // button digit.
    start("[Window]\nNow=2\n");
    screen->buttons().Bt_OLEDragDrop(3, {"/opt/tools/app.exe"});
    // The appended sections follow the file's \n line endings; a launcher started with no file
    // writes \r\n, as the several-files test shows.
    EXPECT_EQ(settingsBytes(), "[Window]\nNow=2\n[Path]\n23=/opt/tools/app.exe\n"
                               "[PopUp]\n23=app.exe\n");
    // The drop also makes the target button the current one.
    EXPECT_EQ(screen->buttons().CurrentSlot(), 3);
    // A registered file shows no caption text; its name appears as the tooltip.
    EXPECT_EQ(button(3).caption, "");
    EXPECT_EQ(button(3).tooltip, "app.exe");
}

TEST_F(DropTest, aDroppedFolderShowsDirAndItsName)
{
    options.drop = DropMode::Register;
    std::filesystem::create_directory(dir / "Work");
    start("");
    const std::string folder = (dir / "Work").string();
    screen->buttons().Bt_OLEDragDrop(0, {folder});
    // A trailing slash makes no difference: both drops show the folder's own name.
    screen->buttons().Bt_OLEDragDrop(1, {folder + "/"});
    for (const int slot : {0, 1}) {
        EXPECT_EQ(button(slot).caption, "\rDIR") << slot;
        EXPECT_EQ(button(slot).tooltip, "Work") << slot;
    }
}

TEST_F(DropTest, onlyTheFirstOfSeveralFilesIsRegistered)
{
    options.drop = DropMode::Register;
    start("");
    screen->buttons().Bt_OLEDragDrop(0, {"/home/u/a.txt", "/home/u/b.txt", "/home/u/c.txt"});
    // Only a.txt is written; the other two files are dropped silently, under key "00" for page 0,
    // button 0.
    EXPECT_EQ(settingsBytes(), "[Path]\r\n00=/home/u/a.txt\r\n[PopUp]\r\n00=a.txt\r\n");
}

TEST_F(DropTest, anOccupiedButtonKeepsItsRegistration)
{
    options.drop = DropMode::Register;
    const std::string before = "[Path]\n05=/opt/old\n[PopUp]\n05=Old\n";
    start(before);
    screen->buttons().Bt_OLEDragDrop(5, {"/opt/new"});
    // One critical message, and the settings bytes stay exactly as they were.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "登録済みです");
    EXPECT_EQ(dialogs.messages[0].icon, platform::DialogIcon::Critical);
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(DropTest, aClearedButtonIsFreeAgain)
{
    options.drop = DropMode::Register;
    // A value of a single space counts as free, which is what clearing writes.
    start("[Path]\n05= \n");
    screen->buttons().Bt_OLEDragDrop(5, {"/opt/new.sh"});
    EXPECT_EQ(read("Path", "05"), "/opt/new.sh");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DropTest, aFileNameWithALineBreakIsRefusedOnceAndWritesNothing)
{
    options.drop = DropMode::Register;
    start("");
    screen->buttons().Bt_OLEDragDrop(0, {"/tmp/odd\nname"});
    // One message for the whole drop, and no file is created.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(settingsBytes(), "");
}

TEST_F(DropTest, aDropWithoutFilesDoesNothing)
{
    // The launcher is restarted for each mode, so every pass starts from the same file.
    for (const DropMode mode : {DropMode::Register, DropMode::PassToProgram}) {
        options.drop = mode;
        start("[Path]\n00=/opt/prog\n");
        screen->buttons().Bt_OLEDragDrop(1, {});
        screen->buttons().Bt_OLEDragDrop(0, {});
        EXPECT_EQ(settingsBytes(), "[Path]\n00=/opt/prog\n");
        EXPECT_TRUE(shell.calls.empty());
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// ---- Drop: pass-to-program mode ---------------------------------------------------------------

TEST_F(DropTest, theRegisteredProgramGetsTheFirstFileAsItsOneArgument)
{
    options.drop = DropMode::PassToProgram;
    start("[Path]\n07=/opt/My Tools/view\n");
    // The paths keep their spaces and are passed as they are; the second dropped file is ignored.
    screen->buttons().Bt_OLEDragDrop(7, {"/home/u/My Docs/a b.txt", "/home/u/other.txt"});
    EXPECT_EQ(shell.calls,
              (std::vector<FakeShell::Call>{{FakeShell::Kind::StartWithArgument,
                                             "/opt/My Tools/view", "/home/u/My Docs/a b.txt", 0}}));
    // Passing a file to a program never touches the settings.
    EXPECT_EQ(settingsBytes(), "[Path]\n07=/opt/My Tools/view\n");
}

TEST_F(DropTest, onAnEmptyButtonNothingIsStartedAndTheHintSaysHowToRegister)
{
    options.drop = DropMode::PassToProgram;
    start("");
    const int focus = view.focusCount;
    screen->buttons().Bt_OLEDragDrop(4, {"/home/u/a.txt"});
    EXPECT_TRUE(shell.calls.empty());
    // Focus is taken once, and the hint is prefixed with the button number.
    EXPECT_EQ(view.focusCount, focus + 1);
    EXPECT_EQ(view.hints, (std::vector<std::string>{"4: " + std::string(pages::kDropOnEmptyHint)}));
    EXPECT_EQ(settingsBytes(), "");
}

// ---- Button menu: clear and open folder -------------------------------------------------------

class ButtonMenuTest : public test::LauncherFixture
{
};

TEST_F(ButtonMenuTest, clearingAsksThenBlanksThreeValuesAndShowsAFreeButton)
{
    // A separate icon file that clearing must leave alone.
    test::writeBytes(dir / "icon.ini", "[IconPath]\n03=/opt/a.ico\n");
    start("[Path]\n03=/opt/a.txt\n[PopUp]\n03=A\n[Icon]\n03=1\n");
    // Clearing acts on the current button.
    screen->buttons().setCurrentSlot(3);
    dialogs.setNextAnswer(Answer::Yes);
    screen->menuItem_Click(pages::LauncherCommand::ClearButton);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "このボタンの登録内容をクリアしますか？");
    // The question's default is the second button, so a stray Enter does not clear.
    EXPECT_EQ(dialogs.questions[0].defaultButton, platform::DefaultButton::Second);
    // The Path, PopUp and Icon keys are each set to a single space rather than removed.
    EXPECT_EQ(settingsBytes(), "[Path]\n03= \n[PopUp]\n03= \n[Icon]\n03= \n");
    EXPECT_EQ(test::readBytes(dir / "icon.ini"), "[IconPath]\n03=/opt/a.ico\n");
    EXPECT_EQ(button(3).caption, "EMPTY");
    EXPECT_EQ(button(3).font, pages::ButtonFont::Regular7pt);
    EXPECT_EQ(button(3).tooltip, "未登録");
    EXPECT_EQ(button(3).icon.source, pages::IconSource::None);
}

TEST_F(ButtonMenuTest, clearingKeepsABackupAndIsRefusedWhenNoBackupCanBeMade)
{
    const std::string before = "[Path]\n03=/opt/a.txt\n";
    start(before);
    screen->buttons().setCurrentSlot(3);
    // A plain file named backup blocks the backup folder; clearing is refused with a message and
    // the settings stay unchanged.
    test::writeBytes(dir / "backup", "a file where the folder should be");
    dialogs.setNextAnswer(Answer::Yes);
    screen->buttons().MnuBtCls_Click();
    EXPECT_EQ(settingsBytes(), before);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("バックアップ"), std::string::npos);
    EXPECT_NE(button(3).caption, "EMPTY");

    // With the blocker gone, the same clear goes through and leaves exactly one backup holding the
    // file as it was before.
    std::filesystem::remove(dir / "backup");
    dialogs.setNextAnswer(Answer::Yes);
    screen->buttons().MnuBtCls_Click();
    const auto backups = profile::listBackups(dir / "Vnovla.ini");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(test::readBytes(backups[0]), before);
}

TEST_F(ButtonMenuTest, clearingAnsweredNoOrOnAnEmptyButtonChangesNothing)
{
    const std::string before = "[Path]\n03=/opt/a.txt\n";
    start(before);
    screen->buttons().setCurrentSlot(3);
    // The clear is answered No, so nothing is written.
    screen->buttons().MnuBtCls_Click(); // the default answer is No
    EXPECT_EQ(settingsBytes(), before);

    screen->buttons().setCurrentSlot(4);
    // Button 4 is empty, so no question is asked: the count stays at one, from the first call.
    screen->buttons().MnuBtCls_Click();
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(ButtonMenuTest, openFolderOpensTheFolderHoldingTheItem)
{
    start("[Path]\n01=/opt/Program Files/Tool/tool.exe\n02=/work\n");
    screen->buttons().setCurrentSlot(1);
    screen->menuItem_Click(pages::LauncherCommand::OpenButtonFolder);
    screen->buttons().setCurrentSlot(2);
    screen->buttons().MnuBtnFolder_Click();
    screen->buttons().setCurrentSlot(0); // empty
    screen->buttons().MnuBtnFolder_Click();
    // A file's folder is opened with a trailing slash, and "/work" gives "/"; the empty button
    // opens nothing.
    EXPECT_EQ(shell.openedPaths(), (std::vector<std::string>{"/opt/Program Files/Tool/", "/"}));
}

} // namespace
} // namespace vnovla
