/*
 * Checks the options dialog's presenter against a real settings store in a temporary folder, with
 * a fake view, fake dialogs and a fake shell recording what it shows and asks. Each test builds
 * the store and presenter through the fixture's open helper, then calls the presenter's event
 * handlers in the order a user would. It then inspects the fake view, the live Options object and
 * the settings file. Edits reach the live options at once, OK writes them to the file, and Cancel
 * or the close box puts the live options back. A failed write or an unreadable hot key keeps the
 * dialog open and reports a message.
 */
#include "options/options_presenter.h"

#include "fakes/fake_dialogs.h"
#include "fakes/fake_options_view.h"
#include "fakes/fake_shell.h"
#include "profile/profile_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vnovla::options {
namespace {

using settings::CheckState;
using test::FakeOptionsView;

// One temporary folder per test; the fakes and the live options survive repeated open calls, while
// the store and presenter are rebuilt on each open, so a test can change the file and reopen.
class OptionsPresenterTest : public ::testing::Test
{
protected:
    // Opens the dialog over a settings file holding bytes (none when empty), on a launcher
    // with pages 0 to highestPage that shows `shown`.
    void open(const std::string& bytes, int highestPage = 15, ColourSlots shown = kDesignColours,
              OptionsTab tab = OptionsTab::Settings1)
    {
        // A file written by an earlier open in the same test stays in place when bytes are empty,
        // which is why the hot-key test removes it before each case.
        if (!bytes.empty())
            test::writeBytes(dir / "Vnovla.ini", bytes);
        // Built after the file is written, so the store reads the new bytes rather than those of a
        // previous open.
        store = std::make_unique<profile::ProfileStore>(dir.path());
        // Carries the tab to show, the page range, the colours the launcher shows, the readme path
        // and the fake shell; the last member keeps its default.
        OptionsRequest request{tab, highestPage, shown, dir / "readme.txt", &shell, {}};
        // Version {0, 1, 0} is what the Version page shows as "Ver 0.10" in the first test.
        presenter = std::make_unique<OptionsPresenter>(*store, live, view, dialogs, request,
                                                       utilities::ProgramVersion{0, 1, 0});
        // Form_Load fills every page of the fake view, so tests read view.shown straight after
        // open.
        presenter->Form_Load();
    }

    // Returns the store's text for a key; the hot-key cases expect an empty string where the key
    // was never written.
    std::string read(const char* section, const std::string& key)
    {
        return store->ReadSetting(section, key);
    }
    // Key names in file order, which is how the OK test checks the order of writing.
    std::vector<std::string> keys(const char* section)
    {
        return store->settingsFile().keyNames(section);
    }
    // Raw bytes, so a test can require the file unchanged byte for byte, line endings and section
    // spelling included.
    std::string fileBytes() const { return test::readBytes(dir / "Vnovla.ini"); }

    test::TempDir dir;
    // The options the launcher runs on; the presenter edits this object while the dialog is open
    // and restores it on Cancel or the close box.
    settings::Options live;
    FakeOptionsView view;
    // Records messages, file and colour requests, and hands out queued answers.
    test::FakeDialogs dialogs;
    test::FakeShell shell;
    std::unique_ptr<profile::ProfileStore> store;
    // Held by pointer so that open can replace the presenter and its store.
    std::unique_ptr<OptionsPresenter> presenter;
};

// With no settings file every control shows the default Options, the swatches are exactly the
// colours passed in, and the tab asked for is the one shown.
TEST_F(OptionsPresenterTest, opensOnTheFileWithEveryPageFilled)
{
    open("", 15, kDesignColours, OptionsTab::Version);
    EXPECT_EQ(view.shown, settings::Options{});
    EXPECT_EQ(view.shown.waitText(), "0");
    EXPECT_EQ(view.swatches, kDesignColours);
    EXPECT_EQ(view.schemes,
              (std::vector<std::string>{"標準", "グリーン調", "ブルー調", "レッド調", "VESKA"}));
    EXPECT_EQ(view.version.version, "Ver 0.10");
    EXPECT_EQ(view.version.readme, dir / "readme.txt");
    EXPECT_EQ(view.tab, OptionsTab::Version);
}

// OK with nothing touched rewrites every key of the dialog, section by section in the order
// the dialog writes them, and all twenty colours, in one go.
TEST_F(OptionsPresenterTest, okWritesEveryKeyInOrder)
{
    open("");
    // Nothing is edited first, so every key written holds the value Form_Load read or its default.
    presenter->BtOK_Click();

    EXPECT_TRUE(presenter->confirmed());
    EXPECT_EQ(view.closeCount, 1);
    // Sections appear in the order the presenter writes them, since the file started empty.
    EXPECT_EQ(store->settingsFile().sectionNames(),
              (std::vector<std::string>{"All", "Window", "Alarm", "LHA", "Col"}));
    EXPECT_EQ(keys("All"),
              (std::vector<std::string>{"WaitCheck", "Wait", "EndCheck", "Min", "Drop"}));
    EXPECT_EQ(keys("Window"),
              (std::vector<std::string>{"StartMin", "Tray", "EndTop", "EndTopNo", "EndSaikin"}));
    EXPECT_EQ(keys("Alarm"), (std::vector<std::string>{"Show", "SoundOn", "Path", "Sound"}));
    EXPECT_EQ(keys("LHA"), (std::vector<std::string>{"Open", "Folder", "Path"}));
    std::vector<std::string> colourKeys;
    // Colour keys are the slot numbers as plain decimals, "0" up to kColourSlotCount - 1, with no
    // zero padding.
    for (int slot = 0; slot < kColourSlotCount; ++slot)
        colourKeys.push_back(std::to_string(slot));
    EXPECT_EQ(keys("Col"), colourKeys);
    // With no file, both of these are stored as "1" on OK.
    EXPECT_EQ(read("Alarm", "Show"), "1");
    EXPECT_EQ(read("LHA", "Open"), "1");
    // Slot 5 of the design colours is stored as a signed decimal, minus sign included.
    EXPECT_EQ(read("Col", "5"), "-2147483643");
}

// The extraction page is never shown, so an un-ticked "Open" is left as the file has it.
TEST_F(OptionsPresenterTest, anUntickedOpenFlagIsNotWritten)
{
    // The file has Open off and sets the other two extraction keys; after OK all three must read
    // as before.
    open("[LHA]\r\nOpen=0\r\nFolder=C:\\tmp\r\nPath=1\r\n[Alarm]\r\nPath=x.wav\r\n");
    presenter->BtOK_Click();
    EXPECT_EQ(read("LHA", "Open"), "0");
    EXPECT_EQ(read("LHA", "Folder"), "C:\\tmp");
    EXPECT_EQ(read("LHA", "Path"), "1");
}

TEST_F(OptionsPresenterTest, cancelAndTheCloseBoxWriteNothingAndDropTheEdits)
{
    // Both ways out are run in one test and must behave alike.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        // Mixed section spelling and CRLF endings; fileBytes must still equal this text after the
        // dialog closes.
        const std::string before = "[ALL]\r\nWait=1500\r\n[Alarm]\r\nShow=1\r\n";
        open(before);
        presenter->ScrAll_Change(5000);
        presenter->setCheck(OptionCheck::ChkShow, CheckState::Unchecked);
        // A scheme choice changes the swatches too; it must not reach the file either.
        presenter->CmbCol_Click(2);
        // Every part of the launcher sees an edit while the dialog is open.
        EXPECT_EQ(live.wait, 5000);
        EXPECT_EQ(live.alarmShow, CheckState::Unchecked);

        if (closeBox)
            presenter->Form_QueryUnload();
        else
            presenter->BtCancel_Click();

        EXPECT_FALSE(presenter->confirmed());
        EXPECT_EQ(fileBytes(), before);
        // The live options go back to what the file held, 1500 and Checked, not to the defaults.
        EXPECT_EQ(live.wait, 1500);
        EXPECT_EQ(live.alarmShow, CheckState::Checked);
    }
}

TEST_F(OptionsPresenterTest, thePauseFollowsItsScrollBarAndIsSaved)
{
    open("[ALL]\r\nWait=1500\r\n");
    EXPECT_EQ(view.shown.waitText(), "1500");
    // The shown pause text follows the scroll bar at once, before any OK.
    presenter->ScrAll_Change(5000);
    EXPECT_EQ(view.shown.waitText(), "5000");
    // 9000 does not get through: the shown pause stays at 5000, and 5000 is what OK stores.
    presenter->ScrAll_Change(9000);
    EXPECT_EQ(view.shown.wait, 5000);
    presenter->BtOK_Click();
    EXPECT_EQ(read("All", "Wait"), "5000");
}

TEST_F(OptionsPresenterTest, theStartPageOffersOnlyTheLauncherPages)
{
    // Highest page 4, so the start-page control covers 0 to 4.
    open("[Window]\r\nEndTopNo=3\r\n", 4);
    EXPECT_EQ(view.shown.endTopNoRange, (settings::PageRange{0, 4}));
    // 9 lies past the top page and ends as 4: the file's 3 is replaced and the stored value is the
    // top of the range.
    presenter->ScrEndPG_Change(9);
    EXPECT_EQ(view.shown.endTopNo, 4);
    presenter->BtOK_Click();
    EXPECT_EQ(read("Window", "EndTopNo"), "4");
}

// Hand-edited values the controls cannot take: the dialog opens with safe values and OK
// stores only what the controls hold.
TEST_F(OptionsPresenterTest, handEditedNonsenseIsReplacedBySafeValues)
{
    // Each case is a file with one value the controls cannot take; after OK the key reads "0". For
    // example, Wait=99999 and Wait=-5 both come back as 0 rather than being held at an end of the
    // range.
    const struct
    {
        const char* file;
        const char* section;
        const char* key;
        const char* written;
    } cases[] = {
        {"[ALL]\r\nWait=99999\r\n", "All", "Wait", "0"},
        {"[ALL]\r\nWait=-5\r\n", "All", "Wait", "0"},
        {"[All]\r\nDrop=7\r\n", "All", "Drop", "0"},
        {"[Window]\r\nEndTopNo=20\r\n", "Window", "EndTopNo", "0"},
        {"[Alarm]\r\nSound=x\r\n", "Alarm", "Sound", "0"},
        {"[Col]\r\n3=red\r\n", "Col", "3", "0"},
        {"[Col]\r\n4=99999999999\r\n", "Col", "4", "0"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.file);
        // A fresh folder, store and live options per case, so one case's file cannot leak into the
        // next.
        test::TempDir caseDir;
        test::writeBytes(caseDir / "Vnovla.ini", one.file);
        profile::ProfileStore caseStore(caseDir.path());
        settings::Options caseLive;
        FakeOptionsView caseView;
        // An empty request and the fixture's dialogs: only the loading and saving path is
        // exercised here.
        OptionsPresenter dialog(caseStore, caseLive, caseView, dialogs, {}, {0, 1, 0});
        dialog.Form_Load();
        dialog.BtOK_Click();
        EXPECT_TRUE(dialog.confirmed());
        // Bad values are replaced silently; no message is shown.
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(caseStore.ReadSetting(one.section, one.key), one.written);
    }
}

TEST_F(OptionsPresenterTest, aFailedWriteIsReportedAndKeepsTheDialogOpenWithTheChoices)
{
    // A folder where the settings file should be: nothing can replace it.
    std::filesystem::create_directory(dir / "Vnovla.ini");
    open("");
    presenter->ScrAll_Change(2000);
    presenter->CmbCol_Click(1);
    presenter->BtOK_Click();

    // The dialog stays open and unconfirmed, with one critical message that names the file.
    EXPECT_FALSE(presenter->confirmed());
    EXPECT_EQ(view.closeCount, 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("Vnovla.ini"), std::string::npos);
    EXPECT_EQ(dialogs.messages[0].caption, "VESKA NOVLA");
    EXPECT_EQ(dialogs.messages[0].icon, platform::DialogIcon::Critical);
    // The edits survive the failure, so the user can try OK again without redoing them.
    EXPECT_EQ(live.wait, 2000);
    EXPECT_EQ(presenter->swatches(), kColourSchemes[1].slots);
}

// The hot-key field reads with vnovla-profile's parser: a changed combination is stored in its
// plain form, an untouched one adds no key, and one that does not read keeps the dialog open.
TEST_F(OptionsPresenterTest, theHotKeyIsStoredOnlyWhenChangedAndOnlyWhenItReads)
{
    // Each case names the file to start from, the text typed (none means the field is untouched),
    // the text the field shows, whether OK closes, and the stored HotKey text.
    struct Case
    {
        const char* name;
        std::string file;
        std::optional<std::string> typed;
        std::string shown;
        bool closes;
        std::string stored;
    };
    // A stored value is kept as written even when it does not read, as "Ctrl+" shows; typed text
    // is stored in its plain form, so " super + f5 " becomes "Super+F5". The last three typed
    // values are refused.
    const Case cases[] = {
        {"untouched default", "", std::nullopt, "Ctrl+Alt+Space", true, ""},
        {"changed", "", " super + f5 ", "Ctrl+Alt+Space", true, "Super+F5"},
        {"kept as stored", "[Window]\r\nHotKey=alt+ctrl+x\r\n", std::nullopt, "Ctrl+Alt+X", true,
         "alt+ctrl+x"},
        {"hand-edited nonsense shows the default", "[Window]\r\nHotKey=Ctrl+\r\n", std::nullopt,
         "Ctrl+Alt+Space", true, "Ctrl+"},
        {"a bare key", "", "F5", "Ctrl+Alt+Space", false, ""},
        {"no key", "", "Ctrl+Alt", "Ctrl+Alt+Space", false, ""},
        {"an unknown key", "", "Ctrl+Volume", "Ctrl+Alt+Space", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // open writes no file for empty bytes, so the previous case's file is removed here.
        std::filesystem::remove(dir / "Vnovla.ini");
        dialogs.messages.clear();
        // A fresh view, so the tab and hot-key text of the last case do not carry over.
        view = FakeOptionsView{};
        open(c.file);
        EXPECT_EQ(view.hotKey, c.shown);
        if (c.typed)
            presenter->TxtHotKey_Change(*c.typed);
        presenter->BtOK_Click();
        EXPECT_EQ(presenter->confirmed(), c.closes);
        EXPECT_EQ(read("Window", "HotKey"), c.stored);
        if (!c.closes) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, kHotKeyUnreadable);
            EXPECT_EQ(view.tab, OptionsTab::Settings2);
            // A refused hot key stops the whole save: no settings file is created.
            EXPECT_FALSE(std::filesystem::exists(dir / "Vnovla.ini"));
        }
    }
}

// The schemes' values as OK stores them; the launcher's labels and gauges read them back.
TEST_F(OptionsPresenterTest, eachSchemeStoresItsTwentyColours)
{
    // One row of twenty stored values per scheme, in slot order.
    const std::vector<std::vector<std::string>> expected = {
        {"65535",    "0",        "65535",    "0",        "0",        "-2147483643", "16761024",
         "12582912", "12648384", "32768",    "16761087", "16512",    "12632256",    "0",
         "12632319", "16512",    "16777152", "8421376",  "12648447", "32896"},
        {"8454016", "0",       "8454016", "0",       "8454016", "0",       "8454016",
         "8421440", "8454016", "8421440", "8454016", "8421440", "8454016", "8421440",
         "8454016", "8421440", "8454016", "8421440", "8454016", "8421440"},
        {"16777088", "10485760", "16777088", "10485760", "16777088", "10485760", "16777088",
         "10485760", "16777088", "10485760", "16777088", "10485760", "16777088", "10485760",
         "16777088", "10485760", "16777088", "10485760", "16777088", "10485760"},
        {"8388863",  "16777215", "8388863",  "16777215", "8388863",  "16777215", "16744703",
         "4194432",  "16744703", "4194432",  "16744703", "4194432",  "16744703", "4194432",
         "16744703", "4194432",  "16744703", "4194432",  "16744703", "4194432"},
        {"8453888",  "0",        "8453888",  "0",        "12632256", "0",        "16756834",
         "10485760", "16759671", "10485760", "16761478", "10485760", "16763799", "10485760",
         "16766378", "10485760", "16768443", "10485760", "16771280", "10485760"},
    };
    // Every slot of the shown colours is 255, so a match below proves the scheme replaced each
    // swatch.
    ColourSlots other{};
    other.fill(255);
    for (int scheme = 0; scheme < kSchemeCount; ++scheme) {
        SCOPED_TRACE(scheme);
        open("", 15, other);
        presenter->CmbCol_Click(scheme);
        presenter->BtOK_Click();
        std::vector<std::string> stored;
        for (int slot = 0; slot < kColourSlotCount; ++slot)
            stored.push_back(read("Col", std::to_string(slot)));
        EXPECT_EQ(stored, expected[static_cast<std::size_t>(scheme)]);
    }
    // A position with no scheme changes nothing.
    open("", 15, other);
    // Positions 5 and -1 lie outside the five schemes, and the swatches stay as shown.
    presenter->CmbCol_Click(5);
    presenter->CmbCol_Click(-1);
    EXPECT_EQ(presenter->swatches(), other);
}

TEST_F(OptionsPresenterTest, aSwatchIsEditedWithTheColourChooser)
{
    open("");
    // The window background starts the chooser on the colour the desktop shows for it.
    dialogs.colourAnswers = {0x00FF8040u, std::nullopt};
    presenter->LblCol_Click(5);
    presenter->LblCol_Click(0);
    // Slot 20 is past the last swatch: no chooser opens, which is why only two start colours are
    // recorded.
    presenter->LblCol_Click(20);
    EXPECT_EQ(dialogs.colourStarts, (std::vector<std::uint32_t>{0xC0C0C0u, 65535u}));
    EXPECT_EQ(view.swatches[5], 0x00FF8040);
    // The cancelled chooser leaves slot 0 at its old value.
    EXPECT_EQ(view.swatches[0], 65535);
}

TEST_F(OptionsPresenterTest, theWaveFilePickerStartsBesideTheChosenFile)
{
    std::filesystem::create_directory(dir / "sounds");
    // Neither the wave file nor its folder exists.
    open("[Alarm]\r\nPath=" + (dir / "gone" / "ring.wav").string() + "\r\n");
    // The first picker is cancelled, the second returns a path.
    dialogs.fileAnswers = {std::nullopt, "/x/bell.wav"};
    presenter->BtSound_Click();
    // A cancelled picker leaves the sound path as it was.
    EXPECT_EQ(live.soundPath, (dir / "gone" / "ring.wav").string());
    presenter->TxtSoundPath_Change((dir / "sounds").string());
    presenter->BtSound_Click();

    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "サウンドの登録");
    EXPECT_EQ(dialogs.fileRequests[0].filters,
              (std::vector<platform::FileFilter>{{"wavﾌｧｲﾙ(*.wav)", {"*.wav"}}}));
    // The picker starts in the parent of the named file even though that folder does not exist.
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, (dir / "gone").string());
    // When the text names a folder, the picker starts in that folder itself.
    EXPECT_EQ(dialogs.fileRequests[1].startFolder, (dir / "sounds").string());
    EXPECT_EQ(view.shown.soundPath, "/x/bell.wav");
}

TEST_F(OptionsPresenterTest, choicesAndChecksReachTheLiveOptions)
{
    // The first group of expectations checks the live options before OK; the second checks what OK
    // writes.
    open("");
    presenter->setChoice(OptionGroup::Option3, 1);
    presenter->setChoice(OptionGroup::Option2, 1);
    presenter->setChoice(OptionGroup::Option2, 3);
    presenter->setCheck(OptionCheck::ChkTray, CheckState::Checked);
    presenter->setCheck(OptionCheck::ChkAlarmSoundOn, CheckState::Unchecked);
    EXPECT_EQ(live.drop, settings::DropMode::Register);
    EXPECT_EQ(live.sound, settings::AlarmSound::WaveFile);
    presenter->BtOK_Click();
    EXPECT_EQ(read("All", "Drop"), "1");
    EXPECT_EQ(read("Alarm", "Sound"), "1");
    EXPECT_EQ(read("Window", "Tray"), "1");
    EXPECT_EQ(read("Alarm", "SoundOn"), "0");
}

TEST_F(OptionsPresenterTest, theAddressOpensTheGuideOrSaysThatItIsNotInstalled)
{
    open("");
    // With no readme, the Version page marks the guide as not installed, and clicking the address
    // shows a message instead of opening anything.
    EXPECT_FALSE(view.version.readmeInstalled);
    presenter->TxtAdd_Click();
    EXPECT_TRUE(shell.calls.empty());
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages.front().text, utilities::kGuideMissingMessage);

    test::writeBytes(dir / "readme.txt", "guide");
    // Reopening makes Form_Load check for the readme again.
    open("");
    EXPECT_TRUE(view.version.readmeInstalled);
    presenter->TxtAdd_Click();
    EXPECT_EQ(shell.openedPaths(), (std::vector<std::string>{(dir / "readme.txt").string()}));
    // The count stays at one because the earlier message is still recorded; no new message is
    // added.
    EXPECT_EQ(dialogs.messages.size(), 1U);
}

} // namespace
} // namespace vnovla::options
