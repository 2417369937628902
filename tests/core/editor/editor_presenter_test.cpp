/*
 * Tests the editor dialog's presenter against fakes for the view, dialogs, icons, application
 * picker and Windows path lookup, with settings held in a temporary folder. Each test calls open,
 * which writes Vnovla.ini and, when given, icon.ini, then builds a ProfileStore over the folder
 * and a presenter over the fixture's fakes. The test then drives the presenter's event handlers.
 * It checks the presenter's getters, the fake view's log, preview and OK state, the messages and
 * file requests the dialogs recorded, and the bytes of both files. The fakes are fixture members
 * that outlive each open, so looping tests reset the view and, where they count them, the dialog
 * messages before each row.
 */
#include "editor/editor_presenter.h"
#include "fakes/fake_editor_view.h"
#include "pages/file_title.h"

#include "fakes/fake_applications.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_icons.h"
#include "fakes/fake_windows_system.h"
#include "platform/icons.h"
#include "profile/profile_backup.h"
#include "profile/profile_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vnovla::test {
namespace {

using editor::EditorOutcome;
using pages::IconRequest;
using pages::IconSource;
using test::FakeEditorView;

class EditorPresenterTest : public ::testing::Test
{
protected:
    // Vnovla.ini is always written, even empty, which is why a settings file can later be compared
    // with "". icon.ini is written only for non-empty text, so a file left from an earlier row
    // stays unless the test removes it. Each call replaces the store and the presenter; the
    // presenter gets the fixture's fakes and the address of iconFolder.
    void open(int page, int slot, const std::string& settings = "", const std::string& icons = "")
    {
        writeBytes(dir / "Vnovla.ini", settings);
        if (!icons.empty())
            writeBytes(dir / "icon.ini", icons);
        store = std::make_unique<profile::ProfileStore>(dir.path());
        presenter = std::make_unique<editor::EditorPresenter>(
            view, editor::EditorServices{*store, dialogs, &icons_, iconFolder, &picker});
        presenter->open(page, slot);
    }
    std::string settingsBytes() const { return readBytes(dir / "Vnovla.ini"); }
    std::string iconBytes() const
    {
        return std::filesystem::exists(dir / "icon.ini") ? readBytes(dir / "icon.ini") : "<none>";
    }

    TempDir dir;
    FakeEditorView view;
    FakeDialogs dialogs;
    FakeIcons icons_;
    FakeApplicationPicker picker;
    // Starts empty. A save is expected to set it to dir/icon, and cancelled or refused edits are
    // expected to leave it empty.
    std::string iconFolder;
    std::unique_ptr<profile::ProfileStore> store;
    std::unique_ptr<editor::EditorPresenter> presenter;
};

// ---- Opening ------------------------------------------------------------------------------

TEST_F(EditorPresenterTest, opensWithCaptionIndexZeroPathThenStoredTooltip)
{
    // Settings keys are the page number followed by the slot digit: page 3 slot 5 is "35", page 12
    // slot 9 is "129", page 1 slot 2 is "12". ok is expected true only when both a path and a
    // tooltip are present.
    struct Row
    {
        const char* name;
        int page, slot;
        std::string settings, icons;
        std::string caption, path, tooltip, iconFile;
        bool ok;
    };
    const std::vector<Row> rows = {
        {"empty slot", 0, 0, "", "", "Page 0 :  ボタンNo. 0", "", "", "", false},
        {"registered slot keeps its own tooltip and opens at index 0", 3, 5,
         "[Path]\n35=/opt/tool/run.sh\n[PopUp]\n35=My tool\n[Icon]\n35=4\n",
         "[IconPath]\n35=/usr/share/icons/x.ico\n", "Page 3 :  ボタンNo. 5", "/opt/tool/run.sh",
         "My tool", "/usr/share/icons/x.ico", true},
        {"path without tooltip", 12, 9, "[Path]\n129=/bin/ls\n", "", "Page 12 :  ボタンNo. 9",
         "/bin/ls", "", "", false},
        {"tooltip without path", 1, 2, "[PopUp]\n12=orphan\n", "", "Page 1 :  ボタンNo. 2", "",
         "orphan", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The view is shared across rows, so without this reset its log would still start with the
        // previous row's caption.
        view = FakeEditorView{};
        open(row.page, row.slot, row.settings, row.icons);
        EXPECT_EQ(presenter->caption().japanese(), row.caption);
        EXPECT_EQ(presenter->path(), row.path);
        EXPECT_EQ(presenter->tooltip(), row.tooltip);
        EXPECT_EQ(presenter->iconFile(), row.iconFile);
        // The index opens at 0 even where [Icon] stores 4 for the slot.
        EXPECT_EQ(presenter->iconIndex(), 0);
        EXPECT_EQ(view.okEnabled, row.ok);
        ASSERT_FALSE(view.log.empty());
        EXPECT_EQ(view.log.front(), "caption=" + row.caption);
        // The caption is logged first and the index second, ahead of any path or tooltip updates.
        EXPECT_EQ(view.log.at(1), "index=0");
        // Whatever the path's change handling put in the tooltip field, the stored text is
        // the last the field is told.
        const auto lastTooltip =
            std::find_if(view.log.rbegin(), view.log.rend(),
                         [](const std::string& line) { return line.rfind("tooltip=", 0) == 0; });
        ASSERT_NE(lastTooltip, view.log.rend());
        EXPECT_EQ(*lastTooltip, "tooltip=" + row.tooltip);
        // Opening alone neither saves nor cancels.
        EXPECT_FALSE(view.outcome);
    }
}

// ---- The path's title and the OK rule --------------------------------------------------------

TEST_F(EditorPresenterTest, fileTitleIsTheLastComponentWhenThereIsOne)
{
    // 249 characters still give a title; the row below with one more gives none.
    const std::string longName(249, 'n');
    // Builds a name from a three-byte UTF-8 character, so the byte count is three times the
    // character count: 249 characters are 747 bytes, yet they still fit.
    const auto japanese = [](int characters) {
        std::string name;
        for (int i = 0; i < characters; ++i)
            name += "あ";
        return name;
    };
    // A trailing separator, the root or an empty path gives no title, while a bare relative name
    // is its own title.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"/usr/bin/gimp", "gimp"},
        {"/home/u/メモ.txt", "メモ.txt"},
        {"/home/u/Work", "Work"},
        {"/home/u/Work/", ""},
        {"/", ""},
        {"", ""},
        {"relative.sh", "relative.sh"},
        {"/x/" + longName, longName},
        {"/x/" + longName + "n", ""}, // 250 characters do not fit the title buffer
        // The limit counts characters: 84 Japanese ones are 252 bytes of UTF-8.
        {"/x/" + japanese(84), japanese(84)},
        {"/x/" + japanese(249), japanese(249)},
        {"/x/" + japanese(250), ""},
    };
    // Streaming the input names the failing row.
    for (std::size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(pages::fileTitle(rows[row].first), rows[row].second) << rows[row].first;
}

TEST_F(EditorPresenterTest, typingThePathReplacesTheTooltipAndOkNeedsBoth)
{
    // The slot starts with a stored path and tooltip, so the first step shows a new path's title
    // replacing "Old one".
    open(0, 0, "[Path]\n00=/bin/old\n[PopUp]\n00=Old one\n");
    struct Step
    {
        const char* name;
        const char* field; // "path" or "tooltip"
        std::string text;
        std::string tooltipAfter;
        bool ok;
    };
    const std::vector<Step> steps = {
        {"a new path brings its title", "path", "/usr/bin/gimp", "gimp", true},
        {"own tooltip typed after the path", "tooltip", "Pictures", "Pictures", true},
        {"emptying the tooltip", "tooltip", "", "", false},
        {"a folder with its separator has no title", "path", "/home/u/Work/", "", false},
        {"a tooltip typed makes it savable", "tooltip", "Work", "Work", true},
        {"the same folder without the separator", "path", "/home/u/Work", "Work", true},
        {"emptying the path", "path", "", "", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step types into one field. Only path changes rewrite the tooltip, so a tooltip
        // typed afterwards stands until the next path change.
        if (std::string(step.field) == "path")
            presenter->TxtPath_Change(step.text);
        else
            presenter->TxtToll_Change(step.text);
        EXPECT_EQ(presenter->tooltip(), step.tooltipAfter);
        // The presenter's flag and the view's copy must agree after every step, not only at the
        // end.
        EXPECT_EQ(presenter->okEnabled(), step.ok);
        EXPECT_EQ(view.okEnabled, step.ok);
    }
}

// ---- OK and Cancel ---------------------------------------------------------------------------

TEST_F(EditorPresenterTest, okWritesTheFourValuesOncePerFile)
{
    // [Window] and the stored icon index 7 are present so the save can be shown to rewrite only
    // the slot's three keys and leave the rest byte for byte.
    const std::string settings = "[Window]\nNow=3\n[Path]\n35=/bin/old\n[PopUp]\n35=Old\n"
                                 "[Icon]\n35=7\n";
    struct Row
    {
        const char* name;
        std::string icons;
        std::string iconFileTyped;
        std::string iconFileLine;
    };
    // In the second row the emptied field is stored as an empty "35=" line rather than removing
    // the key.
    const std::vector<Row> rows = {
        {"icon file chosen", "", "/usr/share/pixmaps/t.png", "35=/usr/share/pixmaps/t.png"},
        {"an emptied field removes the icon file stored before", "[IconPath]\n35=/old/icon.ico\n",
         "", "35="},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view = FakeEditorView{};
        // open writes icon.ini only for non-empty text, so the file is removed first to keep a row
        // from seeing the previous row's file.
        std::filesystem::remove(dir / "icon.ini");
        open(3, 5, settings, row.icons);
        presenter->TxtPath_Change("/usr/bin/tool");
        presenter->TxtToll_Change("Tool");
        presenter->TIcPath_Change(row.iconFileTyped);
        // Index 2 replaces the stored 7, which the expected [Icon] line below confirms.
        presenter->ScrIcon_Change(2);
        presenter->BtOK_Click();

        EXPECT_EQ(view.outcome, EditorOutcome::Saved);
        EXPECT_EQ(settingsBytes(), "[Window]\nNow=3\n[Path]\n35=/usr/bin/tool\n"
                                   "[PopUp]\n35=Tool\n[Icon]\n35=2\n")
            << "only the three values change";
        std::string iconText = iconBytes();
        // icon.ini may come back with CR LF endings. Carriage returns are erased so the search
        // does not depend on line endings.
        std::erase(iconText, '\r');
        EXPECT_NE(iconText.find("[IconPath]\n" + row.iconFileLine + "\n"), std::string::npos)
            << iconText;
        EXPECT_EQ(iconFolder, (dir.path() / "icon").string());
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// A slot counts as registered by its [Path] entry. A tooltip alone, as in the third row, leaves
// the slot free, so neither file is backed up even though icon.ini held an entry for it.
TEST_F(EditorPresenterTest, okKeepsABackupOfEachFileOnlyWhenItOverwritesARegisteredButton)
{
    struct Row
    {
        std::string settings;
        std::string icons;
        std::size_t settingsBackups;
        std::size_t iconBackups;
    };
    for (const Row& row : {
             Row{"[Path]\n35=/bin/old\n", "[IconPath]\n35=/old.ico\n", 1, 1},
             Row{"[Path]\n35=/bin/old\n", "", 1, 0},
             Row{"[PopUp]\n35=Free slot\n", "[IconPath]\n35=/stale.ico\n", 0, 0},
         }) {
        SCOPED_TRACE(row.settings + row.icons);
        // Backups from the previous row are cleared so the counts start at zero.
        std::filesystem::remove_all(dir / "backup");
        std::filesystem::remove(dir / "icon.ini");
        open(3, 5, row.settings, row.icons);
        presenter->TxtPath_Change("/usr/bin/tool");
        presenter->TxtToll_Change("Tool");
        presenter->TIcPath_Change("/new.ico");
        presenter->BtOK_Click();
        EXPECT_EQ(profile::listBackups(dir / "Vnovla.ini").size(), row.settingsBackups);
        const auto iconBackups = profile::listBackups(dir / "icon.ini");
        ASSERT_EQ(iconBackups.size(), row.iconBackups);
        if (!iconBackups.empty()) {
            // The backup holds icon.ini exactly as it was before the OK.
            EXPECT_EQ(readBytes(iconBackups[0]), row.icons);
        }
    }
}

TEST_F(EditorPresenterTest, cancelWritesNothing)
{
    const std::string settings = "[Path]\n00=/bin/old\n[PopUp]\n00=Old\n";
    open(0, 0, settings);
    presenter->TxtPath_Change("/bin/new");
    presenter->TIcPath_Change("/x.ico");
    presenter->ScrIcon_Change(3);
    // Path, icon file and index have all changed, yet cancelling must leave the files untouched.
    presenter->btCan_Click();
    EXPECT_EQ(view.outcome, EditorOutcome::Cancelled);
    EXPECT_EQ(settingsBytes(), settings);
    EXPECT_EQ(iconBytes(), "<none>");
    EXPECT_EQ(iconFolder, "");
}

TEST_F(EditorPresenterTest, okWhileDisabledDoesNothing)
{
    // An empty slot has no path or tooltip, so OK is disabled and the click is ignored; the
    // settings file stays as the empty one open wrote.
    open(0, 0);
    presenter->BtOK_Click();
    EXPECT_FALSE(view.outcome);
    EXPECT_EQ(settingsBytes(), "");
}

// What cannot be stored as typed is refused before anything is written, with a message; the
// dialog stays open with the user's input.
TEST_F(EditorPresenterTest, unstorableInputIsRefusedAndNothingIsWritten)
{
    // messagePart is a piece of the expected message naming the field or the reason.
    struct Row
    {
        const char* name;
        std::string path, tooltip, iconFile;
        const char* messagePart;
    };
    // The last row refuses an icon file of 1024 bytes, a slash plus 1023 characters; the check
    // after the loop shows 1023 bytes are accepted.
    const std::vector<Row> rows = {
        {"line break in the path", "/bin/a\nb", "a", "", "「登録するパス」に改行"},
        {"line break in the tooltip", "/bin/a", "x\ry", "",
         "「オンマウスで表示するテキスト」に改行"},
        {"line break in the icon file", "/bin/a", "a", "/i\n.ico",
         "「アイコンファイルのパス」に改行"},
        {"path of 10,000 characters", "/" + std::string(9999, 'p'), "p", "", "長すぎる"},
        {"icon file past the read limit", "/bin/a", "a", "/" + std::string(1023, 'i'), "長すぎる"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view = FakeEditorView{};
        dialogs.messages.clear();
        // Slot 1 is registered with /bin/old, which every refusal must leave in place.
        open(0, 1, "[Path]\n01=/bin/old\n");
        presenter->TxtPath_Change(row.path);
        presenter->TxtToll_Change(row.tooltip);
        presenter->TIcPath_Change(row.iconFile);
        presenter->BtOK_Click();
        EXPECT_FALSE(view.outcome);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].text.find(row.messagePart), std::string::npos)
            << dialogs.messages[0].text;
        // Every refusal message carries the application's caption.
        EXPECT_EQ(dialogs.messages[0].caption, "VESKA NOVLA");
        EXPECT_EQ(settingsBytes(), "[Path]\n01=/bin/old\n");
        EXPECT_EQ(iconBytes(), "<none>");
        // The presenter keeps the rejected text, so the dialog still shows what was typed.
        EXPECT_EQ(presenter->path(), row.path);
    }
    // 1023 bytes still read back whole.
    view = FakeEditorView{};
    // This reuses the last row's presenter, which is still open on slot 1.
    dialogs.messages.clear();
    // A slash plus 1022 characters is 1023 bytes, one below the size the last row refused.
    const std::string longest = "/" + std::string(1022, 'p');
    presenter->TxtPath_Change(longest);
    presenter->TxtToll_Change("p");
    presenter->TIcPath_Change("");
    presenter->BtOK_Click();
    EXPECT_EQ(view.outcome, EditorOutcome::Saved);
    EXPECT_EQ(store->ReadSetting("Path", "01"), longest);
}

// An icon file that cannot be written stops the OK before either file changes: no keys added
// to an empty slot, no backup of an edit that never happened.
TEST_F(EditorPresenterTest, anIconFileThatCannotBeWrittenLeavesBothFilesAsTheyWere)
{
    struct Row
    {
        const char* name;
        int slot;
        bool folder; // a folder where the icon file belongs; else a write-protected file
    };
    // Slot 1 is registered in the settings below, and slot 2 is empty.
    const Row rows[] = {
        {"a folder, registered slot", 1, true},
        {"a folder, empty slot", 2, true},
        {"write-protected, registered slot", 1, false},
        {"write-protected, empty slot", 2, false},
    };
    const std::string settings = "[Path]\n01=/bin/old\n[PopUp]\n01=Old\n[Icon]\n01=3\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // remove_all is used because a previous row may have left a folder named icon.ini.
        std::filesystem::remove_all(dir / "icon.ini");
        std::filesystem::remove_all(dir / "backup");
        dialogs.messages.clear();
        // Only the outcome is reset here; the view's other state carries over between rows.
        view.outcome.reset();
        if (row.folder) {
            // open writes icon.ini only for non-empty text, so this folder is not replaced when it
            // runs.
            std::filesystem::create_directory(dir / "icon.ini");
            open(0, row.slot, settings);
        } else {
            open(0, row.slot, settings, "[IconPath]\n01=/old.ico\n");
            // Permissions are dropped after open has written the file, so the write during setup
            // still succeeds.
            std::filesystem::permissions(dir / "icon.ini", std::filesystem::perms::owner_read);
        }
        // A folder has no bytes to compare, so only the write-protected rows snapshot the file.
        const std::string icons = row.folder ? "" : iconBytes();
        presenter->TxtPath_Change("/bin/new");
        presenter->TIcPath_Change("/new.ico");
        presenter->BtOK_Click();
        EXPECT_FALSE(view.outcome);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].text.find("icon.ini"), std::string::npos);
        EXPECT_EQ(settingsBytes(), settings);
        if (!row.folder) {
            EXPECT_EQ(iconBytes(), icons);
        }
        // The backup folder must not exist at all: nothing was overwritten, so nothing is kept.
        EXPECT_FALSE(std::filesystem::exists(dir / "backup"));
        EXPECT_EQ(presenter->path(), "/bin/new");
        EXPECT_EQ(iconFolder, "");
    }
}

// On a disk that fills up after the settings were written, the icon file fails and so does
// putting the settings back: both are told, since the settings then keep the new registration.
TEST_F(EditorPresenterTest, anUndoTheDiskRefusesIsReportedToo)
{
    // The old path is long, so that the undo writes the largest file of the three.
    const std::string oldPath = "/" + std::string(600, 'o');
    // The 2000-character [IconPath] line makes icon.ini far larger than the size limit set below,
    // so rewriting it must fail.
    open(0, 1, "[Path]\n01=" + oldPath + "\n[PopUp]\n01=Old\n",
         "[IconPath]\n" + std::string(2000, ';') + "\n");
    // The settings as opened are about 627 bytes: a 601-character path plus the section lines.
    // Saving "/bin/new" shrinks them by several hundred bytes.
    const auto settingsSize = static_cast<rlim_t>(settingsBytes().size());
    presenter->TxtPath_Change("/bin/new");
    presenter->TIcPath_Change("/new.ico");

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process. Ignoring it
    // makes the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // With the opened settings at about 627 bytes, the limit is about 527. The new settings fit;
    // the icon file and the restored old settings do not.
    small.rlim_cur = settingsSize - 100; // the new settings fit, the icon file and the undo not
    ::setrlimit(RLIMIT_FSIZE, &small);
    presenter->BtOK_Click();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(view.outcome);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("icon.ini"), std::string::npos);
    EXPECT_NE(dialogs.messages[0].text.find("Vnovla.ini"), std::string::npos);
    // The undo failed, so the new path stays stored, and the message names both files.
    EXPECT_EQ(store->ReadSetting("Path", "01"), "/bin/new");
}

// ---- Browsing and drops ----------------------------------------------------------------------

TEST_F(EditorPresenterTest, browsingThePathAsksForAnExistingFileAndResetsTheIndex)
{
    open(0, 0, "[Path]\n00=/home/u/a.txt\n[PopUp]\n00=Mine\n");
    presenter->ScrIcon_Change(4);
    // nullopt plays a cancelled dialog, and the second answer a chosen file.
    dialogs.fileAnswers = {std::nullopt, std::string("/usr/bin/gimp")};

    presenter->btOpen_Click(); // cancelled
    EXPECT_EQ(presenter->path(), "/home/u/a.txt");
    EXPECT_EQ(presenter->tooltip(), "Mine");
    // A cancelled browse also keeps the index, which the chosen file then resets to 0.
    EXPECT_EQ(presenter->iconIndex(), 4);

    presenter->btOpen_Click();
    EXPECT_EQ(presenter->path(), "/usr/bin/gimp");
    EXPECT_EQ(presenter->tooltip(), "gimp");
    EXPECT_EQ(presenter->iconIndex(), 0);
    EXPECT_EQ(view.focusCount, 2);

    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    const platform::OpenFileRequest& request = dialogs.fileRequests[0];
    EXPECT_EQ(request.title, "登録");
    // The browse starts at the current path itself, not at its folder.
    EXPECT_EQ(request.startFolder, "/home/u/a.txt");
    // The executables filter also matches .desktop files.
    EXPECT_EQ(request.filters,
              (std::vector<platform::FileFilter>{
                  {"実行ﾌｧｲﾙ(*.exe)", {"*.exe", "*.desktop"}, platform::FileKinds::Executables},
                  {"ﾃｷｽﾄﾌｧｲﾙ(*.txt)", {"*.txt"}},
                  {"すべてのﾌｧｲﾙ(*.*)", {"*"}},
              }));
}

TEST_F(EditorPresenterTest, anApplicationChosenBecomesThePathAndTheTooltip)
{
    open(0, 0, "[Path]\n00=/home/u/a.txt\n[PopUp]\n00=Mine\n");
    const std::string before = settingsBytes();
    presenter->ScrIcon_Change(4);
    // The application's name becomes the tooltip and its second field the path.
    picker.answers = {std::nullopt,
                      platform::Application{"メモ帳", "/usr/share/applications/memo.desktop", ""}};

    presenter->BtApps_Click(); // cancelled
    EXPECT_EQ(presenter->path(), "/home/u/a.txt");
    EXPECT_EQ(presenter->tooltip(), "Mine");

    presenter->BtApps_Click();
    EXPECT_EQ(presenter->path(), "/usr/share/applications/memo.desktop");
    EXPECT_EQ(presenter->tooltip(), "メモ帳");
    EXPECT_EQ(presenter->iconIndex(), 0);
    EXPECT_TRUE(presenter->okEnabled());
    EXPECT_EQ(view.focusCount, 2);
    // Choosing an application changes only the presenter's fields; the file is written on OK.
    EXPECT_EQ(settingsBytes(), before) << "only OK writes";
    presenter->BtOK_Click();
    EXPECT_EQ(store->ReadSetting("PopUp", "00"), "メモ帳");
}

// The rows run in order on one presenter, so the second row consumes the second file answer.
TEST_F(EditorPresenterTest, browsingAnIconFileResetsIndexAndTooltipButDroppingOneDoesNot)
{
    open(0, 0, "[Path]\n00=/home/u/a.txt\n[PopUp]\n00=Mine\n");
    dialogs.fileAnswers = {std::nullopt, std::string("/icons/set.ico")};
    struct Row
    {
        const char* name;
        bool browse;
        std::vector<std::string> dropped;
        std::string iconFile, tooltip;
        int index;
        // Browses with no icon file set start at the path; drops ask nothing, hence the empty
        // expectation.
        std::string startFolder;
    };
    const std::vector<Row> rows = {
        {"cancelled browse", true, {}, "", "Mine", 6, "/home/u/a.txt"},
        {"browse", true, {}, "/icons/set.ico", "a.txt", 0, "/home/u/a.txt"},
        {"drop of two files keeps the first",
         false,
         {"/icons/b.dll", "/icons/c.dll"},
         "/icons/b.dll",
         "Mine",
         6,
         ""},
        {"a drop without files empties the field", false, {}, "", "Mine", 6, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Tooltip and index are restored each row so every row starts from "Mine" and 6.
        presenter->TxtToll_Change("Mine");
        presenter->ScrIcon_Change(6);
        // The request count before the row tells whether this row opened a dialog.
        const std::size_t asked = dialogs.fileRequests.size();
        if (row.browse) {
            presenter->BtIcpath_Click();
            ASSERT_EQ(dialogs.fileRequests.size(), asked + 1);
            EXPECT_EQ(dialogs.fileRequests.back().startFolder, row.startFolder);
            // Eight filters are offered, and the third is the .ico one.
            EXPECT_EQ(dialogs.fileRequests.back().filters.size(), 8u);
            EXPECT_EQ(dialogs.fileRequests.back().filters[2],
                      (platform::FileFilter{"*.ico", {"*.ico"}}));
        } else {
            presenter->BtIcpath_OLEDragDrop(row.dropped);
        }
        EXPECT_EQ(presenter->iconFile(), row.iconFile);
        EXPECT_EQ(presenter->tooltip(), row.tooltip);
        EXPECT_EQ(presenter->iconIndex(), row.index);
    }
    // With an icon file set, its browse starts at the icon file.
    presenter->TIcPath_Change("/icons/set.ico");
    presenter->BtIcpath_Click();
    EXPECT_EQ(dialogs.fileRequests.back().startFolder, "/icons/set.ico");
}

TEST_F(EditorPresenterTest, aDropOnTheDialogSetsThePathButKeepsTheIndex)
{
    open(0, 0, "[Path]\n00=/bin/old\n[PopUp]\n00=Old\n");
    presenter->ScrIcon_Change(3);
    // Only the first dropped file is taken, its title becomes the tooltip, and the index is kept,
    // unlike a browse.
    presenter->Form_OLEDragDrop({"/home/u/first.txt", "/home/u/second.txt", "/x"});
    EXPECT_EQ(presenter->path(), "/home/u/first.txt");
    EXPECT_EQ(presenter->tooltip(), "first.txt");
    EXPECT_EQ(presenter->iconIndex(), 3);
    EXPECT_TRUE(presenter->okEnabled());

    // An empty drop empties the path and the tooltip, which disables OK.
    presenter->Form_OLEDragDrop({});
    EXPECT_EQ(presenter->path(), "");
    EXPECT_EQ(presenter->tooltip(), "");
    EXPECT_FALSE(presenter->okEnabled());
    EXPECT_EQ(presenter->iconIndex(), 3);
}

// ---- Preview ---------------------------------------------------------------------------------

// The preview shows icon N of the icon file, else of the path itself, never the associated
// program; "関連ｱｲｺﾝ" shows that one.
TEST_F(EditorPresenterTest, previewTakesTheIconFileElseThePathAtTheIndex)
{
    // The fake supplies only these icons. pixelFor(row) is the pixel drawn for an entry, so the
    // preview value shows which entry was used, and 0 shows nothing was drawn.
    icons_.available = {
        {IconSource::RegisteredItem, "/usr/bin/tool", 0},
        {IconSource::RegisteredItem, "/usr/bin/tool", 1},
        {IconSource::IconFile, "/icons/set.ico", 1},
        {IconSource::AssociatedProgram, "/home/u/a.txt", 0},
    };
    const auto shows = [](std::size_t row) { return FakeIcons::pixelFor(row); };
    open(0, 0);
    EXPECT_EQ(view.preview, 0u);

    struct Step
    {
        const char* name;
        std::string path, iconFile;
        int index;
        std::uint32_t preview;
    };
    // "/home/u/a.txt" exists only as an associated-program icon, so the preview of that path at
    // index 0 stays blank.
    const std::vector<Step> steps = {
        {"both empty: blank, the index still moves", "", "", 5, 0},
        {"program, icon 0", "/usr/bin/tool", "", 0, shows(0)},
        {"program, icon 1", "/usr/bin/tool", "", 1, shows(1)},
        {"past the last icon", "/usr/bin/tool", "", 2, 0},
        {"icon file at the index", "/usr/bin/tool", "/icons/set.ico", 1, shows(2)},
        {"icon file cleared: back to the path", "/usr/bin/tool", "", 1, shows(1)},
        {"index at the top of the range", "/usr/bin/tool", "", 32767, 0},
        {"document at index 0 is blank", "/home/u/a.txt", "", 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        presenter->TxtPath_Change(step.path);
        presenter->TIcPath_Change(step.iconFile);
        presenter->ScrIcon_Change(step.index);
        EXPECT_EQ(presenter->iconIndex(), step.index);
        EXPECT_EQ(view.preview, step.preview);
    }
    // Shows the associated program's icon for the path set last, "/home/u/a.txt".
    presenter->Command1_Click();
    EXPECT_EQ(view.preview, shows(3));
    EXPECT_EQ(icons_.requests.back(),
              (IconRequest{IconSource::AssociatedProgram, "/home/u/a.txt", 0}));
    // The associated icon is fetched at the preview's pixel size.
    EXPECT_EQ(icons_.sizes.back(), editor::kPreviewPixels);
    // The next redraw of the preview replaces the associated icon.
    presenter->ScrIcon_Change(1);
    EXPECT_EQ(view.preview, 0u);
}

// A path written on Windows shows the picture of the file it names and starts the browsing
// there; the fields and the file keep the text as written.
TEST_F(EditorPresenterTest, aWindowsPathPreviewsAndBrowsesTheFileItNames)
{
    FakeWindowsSystem system;
    system.add("/mnt/win/Tools/app.exe");
    system.add("/mnt/win/icons/a.ico");
    // The fake Windows lookup is installed for the open and both clicks, then removed before any
    // assertion so a failure cannot leave it installed.
    windows_paths::useSystem(&system);
    // The stored paths differ in case from the added files, yet both are still expected to resolve
    // through the C drive mapping.
    open(0, 1, "[Path]\r\n01=C:\\TOOLS\\APP.EXE\r\n[Drives]\r\nC=/mnt/win\r\n",
         "[IconPath]\r\n01=c:\\icons\\A.ICO\r\n");
    presenter->Command1_Click();
    presenter->btOpen_Click();
    windows_paths::useSystem(nullptr);
    using pages::IconSource;
    // The icon file is looked up under its mapped location somewhere among the requests, not
    // necessarily last.
    EXPECT_NE(std::find(icons_.requests.begin(), icons_.requests.end(),
                        pages::IconRequest{IconSource::IconFile, "/mnt/win/icons/a.ico", 0}),
              icons_.requests.end());
    EXPECT_EQ(icons_.requests.back(),
              (pages::IconRequest{IconSource::AssociatedProgram, "/mnt/win/Tools/app.exe", 0}));
    ASSERT_EQ(dialogs.fileRequests.size(), 1U);
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, "/mnt/win/Tools/app.exe");
    // The field keeps the Windows text; only the preview and the browse use the mapped path.
    EXPECT_EQ(presenter->path(), "C:\\TOOLS\\APP.EXE");
}

} // namespace
} // namespace vnovla::test
