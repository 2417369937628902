/*
 * Tests the application list behind the picker and the launcher command that registers a picked
 * application on a button. The list loads entries from a fake set of installed applications, shows
 * each row by name, and is narrowed by typed text matched against name, desktop file and program.
 * The second test drives the launcher fixture's button menu: a cancelled pick writes nothing, a
 * pick fills the free slot's path, tooltip setting and button tooltip, and a slot that another
 * writer filled meanwhile is refused with a message.
 */
#include "find/application_list.h"

#include "core/pages/launcher_fixture.h"
#include "fakes/fake_applications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnovla::find {
namespace {

// Collects each visible row's text in row order, so a whole list can be compared in one EXPECT_EQ.
std::vector<std::string> names(const ApplicationList& list)
{
    std::vector<std::string> shown;
    for (int row = 0; row < list.count(); ++row)
        shown.push_back(list.rowText(row));
    return shown;
}

TEST(ApplicationList, listsEveryNamedEntryByNameAndNarrowsByWhatIsTyped)
{
    test::FakeApplications installed;
    // Each entry is name, desktop file, program; the last two must not appear as rows.
    installed.applications = {
        {"テキストエディター", "/usr/share/applications/org.gnome.TextEditor.desktop",
         "gnome-text-editor"},
        {"Firefox ESR", "/usr/share/applications/firefox-esr.desktop", "firefox-esr"},
        {"メモ帳", "/home/u/.local/share/applications/memo.desktop", "/opt/memo/bin/memo"},
        {"ｴﾃﾞｨﾀｰ", "/usr/share/applications/editor.desktop", ""},
        {"", "/usr/share/applications/nameless.desktop", "x"}, // nothing to show
        {"No file", "", "x"},                                  // nothing to register
    };
    ApplicationList list;
    list.load(installed);
    // The order is consistent with sorting by folded name: ｴﾃﾞｨﾀｰ folds to hiragana starting え,
    // which comes before て and め, while the ASCII name comes first.
    EXPECT_EQ(names(list),
              (std::vector<std::string>{"Firefox ESR", "ｴﾃﾞｨﾀｰ", "テキストエディター", "メモ帳"}));

    list.filter("ｴﾃﾞｨﾀ"); // a word start of one name, a substring of the other
    // The word-start match is listed above the substring match.
    EXPECT_EQ(names(list), (std::vector<std::string>{"ｴﾃﾞｨﾀｰ", "テキストエディター"}));
    list.filter("MEMO"); // the entry's file and program, not its name
    EXPECT_EQ(names(list), std::vector<std::string>{"メモ帳"});
    // Hiragana finds the katakana name because typed text and entries are folded alike.
    list.filter("めも");
    EXPECT_EQ(names(list), std::vector<std::string>{"メモ帳"});
    // Words may come in any order, but every word must match.
    list.filter("esr fire");
    EXPECT_EQ(names(list), std::vector<std::string>{"Firefox ESR"});
    list.filter(std::string(10000, 'x'));
    // An empty list answers at(0) with nullopt rather than failing.
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.at(0), std::nullopt);
    // Unlike the find box, an empty filter here shows every row again.
    list.filter("");
    EXPECT_EQ(list.count(), 4);

    // Row 3 of the full list is メモ帳; its icon is requested from its desktop file as a registered
    // item with index 0.
    EXPECT_EQ(list.rowIcon(3),
              (pages::IconRequest{pages::IconSource::RegisteredItem,
                                  "/home/u/.local/share/applications/memo.desktop", 0}));
    EXPECT_EQ(list.at(3)->desktopFile, "/home/u/.local/share/applications/memo.desktop");
}

// ---- Registering from the button menu ---------------------------------------------------------

using LauncherApplicationTest = test::LauncherFixture;

TEST_F(LauncherApplicationTest, aChosenApplicationRegistersAFreeButtonAsADropDoes)
{
    // Keys are page digit then slot digit, so slot 4 on page 1 is "14" and "12" is already taken.
    start("[Window]\nPage=3\nNow=1\n[Path]\n12=/usr/bin/taken\n");
    const platform::Application memo{"メモ帳", "/usr/share/applications/memo.desktop", "memo"};

    // A cancelled picker leaves the slot unregistered.
    childWindows.pickedApplication = std::nullopt; // cancelled
    screen->buttons().setCurrentSlot(4);
    screen->menuItem_Click(pages::LauncherCommand::RegisterApplication);
    EXPECT_EQ(read("Path", "14"), "");

    childWindows.pickedApplication = memo;
    screen->menuItem_Click(pages::LauncherCommand::RegisterApplication);
    // The desktop file becomes the path and the application's name the tooltip setting.
    EXPECT_EQ(read("Path", "14"), "/usr/share/applications/memo.desktop");
    EXPECT_EQ(read("PopUp", "14"), "メモ帳");
    EXPECT_EQ(button(4).tooltip, "メモ帳");
    // Below the topmost band while the picker is open, as every dialog of the launcher.
    EXPECT_EQ(childWindows.calls, (std::vector<std::string>{"applications", "applications"}));
    // The picker was opened once per command, the cancelled one included.
    EXPECT_EQ(childWindows.stayOnTopWhileOpen.back(), pages::StayOnTop::Off);

    // Offered on an empty button only; a button registered meanwhile is refused as a drop is.
    screen->buttons().setCurrentSlot(2);
    // Slot 2 on page 1 is key "12", already registered, so the menu command is disabled.
    EXPECT_FALSE(pages::findMenuCommand(screen->menu(pages::MenuRoot::Button),
                                        pages::LauncherCommand::RegisterApplication)
                     ->enabled);
    screen->buttons().setCurrentSlot(6);
    // A second store on the same folder fills slot "16" after the launcher last looked, so the
    // command still runs but must write nothing and show one message.
    profile::ProfileStore other(dir.path());
    ASSERT_TRUE(other.WriteSetting("Path", "16", "/usr/bin/other").ok());
    const std::string before = settingsBytes();
    screen->menuItem_Click(pages::LauncherCommand::RegisterApplication);
    EXPECT_EQ(settingsBytes(), before);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text, "登録済みです");
}

} // namespace
} // namespace vnovla::find
