// Pages written on Windows, launched and drawn on Linux: the click and the face of buttons
// whose paths name drive letters, Windows programs and shortcuts.

#include "fakes/fake_windows_system.h"
#include "launcher_fixture.h"
#include "support/scoped_variable.h"
#include "windows_paths/windows_system.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;
using platform::LaunchAction;

// Builds a Wine prefix in a temporary home. It contains drive_c, a dosdevices/c: link to it,
// sample files, a Work folder and an executable bin/wine placed first on PATH. Shortcut reading is
// routed to shortcut(), and the destructor clears the providers again.
class WindowsItems : public LauncherFixture
{
protected:
    WindowsItems()
    {
        fs::create_directories(prefix / "drive_c");
        fs::create_directories(prefix / "dosdevices");
        // The link is relative, so c: resolves inside this prefix. The expected paths in the tests
        // are written through it, in the member c.
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
        for (const char* file : {"Program Files/エディタ/editor.exe", "My Documents/予定表.txt",
                                 "users/Desk/link.lnk", "loop.lnk", "broken.lnk", "Tools/makefile"})
            place(file);
        fs::create_directories(drive / "Work");
        fs::create_directories(bin);
        // Only the script's presence and execute bit matter, so its content is a bare shell line.
        writeBytes(bin / "wine", "#!/bin/sh\n");
        ::chmod((bin / "wine").c_str(), 0755);
        // Only the second provider, the shortcut reader, is set. The other two are left empty.
        windows_paths::localSystem().setProviders(
            {{}, [this](const std::string& path) { return shortcut(path); }, {}});
    }
    ~WindowsItems() override { windows_paths::localSystem().setProviders({}); }

    // Creates the parent folders and writes one byte, so the file exists for path resolution.
    void place(const std::string& file)
    {
        fs::create_directories((drive / file).parent_path());
        writeBytes(drive / file, "x");
    }

    // link.lnk opens the editor with quoted arguments, a lower-case working folder and icon 3 of
    // shell32.dll. loop.lnk points at itself. Any other path returns no shortcut, together with an
    // error text.
    windows_paths::ShortcutReading shortcut(const std::string& path) const
    {
        windows_paths::Shortcut link;
        if (path == c + "/users/Desk/link.lnk") {
            link.target = "C:\\Program Files\\エディタ\\editor.exe";
            link.arguments = "/open \"C:\\My Documents\\予定表.txt\"";
            link.workingFolder = "c:\\my documents";
            link.iconLocation = "%SystemRoot%\\system32\\shell32.dll";
            link.iconIndex = 3;
            return {link, {}};
        }
        if (path == c + "/loop.lnk") {
            link.target = "C:\\loop.lnk";
            return {link, {}};
        }
        return {std::nullopt, "壊れています"};
    }

    // home is declared first because every member below is built from it, and members are
    // initialised in declaration order.
    TempDir home;
    fs::path prefix = home / ".wine";
    fs::path drive = prefix / "drive_c";
    fs::path bin = home / "bin";
    std::string c = (prefix / "dosdevices/c:").string();
    // Each variable is set or unset for the fixture's lifetime and put back afterwards.
    ScopedVariable winePrefix{"WINEPREFIX", prefix.string()};
    ScopedVariable path{"PATH", bin.string() + ":/usr/bin:/bin"};
    ScopedVariable loader{"WINELOADER", std::nullopt};
};

TEST_F(WindowsItems, aClickStartsWhatTheWindowsPathNamesAndNeverChangesTheProfile)
{
    struct Row
    {
        std::string registered;
        LaunchAction action;
        std::string target;
        std::string workingFolder;
        std::vector<std::string> arguments;
    };
    // Example: "c:\\MY DOCUMENTS\\予定表.txt" matches "My Documents" regardless of case and opens as
    // a document. editor.exe runs through bin/wine with its Linux path as the first argument. The
    // .lnk uses its target, its working folder and its arguments split on the quotes.
    const std::string wine = (bin / "wine").string();
    const std::string editor = c + "/Program Files/エディタ/editor.exe";
    const std::vector<Row> rows = {
        {"C:\\Program Files\\エディタ\\editor.exe",
         LaunchAction::RunProgram,
         wine,
         c + "/Program Files/エディタ",
         {editor}},
        {"c:\\MY DOCUMENTS\\予定表.txt",
         LaunchAction::OpenDocument,
         c + "/My Documents/予定表.txt",
         c + "/My Documents/",
         {}},
        {"C:\\Work\\", LaunchAction::OpenFolder, c + "/Work", c + "/Work", {}},
        {"C:\\Users\\Desk\\LINK.LNK",
         LaunchAction::RunProgram,
         wine,
         c + "/My Documents",
         {editor, "/open", "C:\\My Documents\\予定表.txt"}},
        {"Q:\\data.txt", LaunchAction::RunProgram, "/q/data.txt", "", {}},
    };
    // Slots are written as "00" to "04" with CRLF line ends. The exact bytes are compared again at
    // the end.
    std::string settings = "[Path]\r\n";
    for (std::size_t slot = 0; slot < rows.size(); ++slot)
        settings += "0" + std::to_string(slot) + "=" + rows[slot].registered + "\r\n";
    settings += "[Drives]\r\nQ=" + (home / "q").string() + "\r\n";
    // Relative to drive_c, "../../q" lands at home/q, which the [Drives] entry maps to Q.
    place("../../q/data.txt");
    ::chmod((home / "q/data.txt").c_str(), 0755);
    start(settings);
    for (std::size_t slot = 0; slot < rows.size(); ++slot)
        screen->buttons().Bt_Click(static_cast<int>(slot));

    ASSERT_EQ(shell.launches.size(), rows.size());
    EXPECT_TRUE(dialogs.messages.empty());
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        const Row& row = rows[slot];
        const platform::LaunchRequest& request = shell.launches[slot];
        // For the Q row only the target is checked.
        if (row.registered.front() == 'Q') {
            // The user's mapping, taken from [Drives].
            EXPECT_EQ(request.target, (home / "q/data.txt").string());
            continue;
        }
        EXPECT_EQ(request.action, row.action) << row.registered;
        EXPECT_EQ(request.target, row.target) << row.registered;
        EXPECT_EQ(request.workingFolder, row.workingFolder) << row.registered;
        EXPECT_EQ(request.arguments, row.arguments) << row.registered;
    }
    // The settings file is byte-for-byte the same after all five clicks, so launching never
    // rewrites the profile.
    EXPECT_EQ(settingsBytes(), settings);
}

TEST_F(WindowsItems, whatCannotBeStartedIsSaidInsteadOfHandedToTheDesktop)
{
    struct Row
    {
        const char* registered;
        const char* said;
    };
    // Every row fails before any launch, and each click yields exactly one message.
    const std::vector<Row> rows = {
        {"Z:\\nowhere\\tool.exe", "[Drives]"},
        {"C:", "ドライブ名だけ"},
        {"C:\\..\\..\\etc\\passwd", "「..」"},
        {"C:\\loop.lnk", "たどりきれません"},
        {"C:\\Tools\\makefile.lnk", "次の項目を開けません"},
        {"C:\\broken.lnk", "ショートカットを読めません"},
    };
    std::string settings = "[Path]\r\n";
    for (std::size_t slot = 0; slot < rows.size(); ++slot)
        settings += "0" + std::to_string(slot) + "=" + rows[slot].registered + "\r\n";
    start(settings);
    for (std::size_t slot = 0; slot < rows.size(); ++slot)
        screen->buttons().Bt_Click(static_cast<int>(slot));
    EXPECT_TRUE(shell.launches.empty());
    ASSERT_EQ(dialogs.messages.size(), rows.size());
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        // The message names the item: the path as written, or the shortcut file.
        const std::string registered = rows[slot].registered;
        // The name is the text after the last backslash. For "C:" there is none, so npos + 1 wraps
        // to 0 and the whole "C:" is searched.
        const std::string name = registered.substr(registered.find_last_of('\\') + 1);
        EXPECT_NE(dialogs.messages[slot].text.find(name), std::string::npos);
        EXPECT_NE(dialogs.messages[slot].text.find(rows[slot].said), std::string::npos)
            << dialogs.messages[slot].text;
    }
}

TEST_F(WindowsItems, aWindowsProgramWithoutWineSaysWineIsNeeded)
{
    // PATH is replaced for this test only, so no wine is found.
    ScopedVariable noWine{"PATH", "/nonexistent"};
    start("[Path]\r\n00=C:\\Program Files\\エディタ\\editor.exe\r\n");
    screen->buttons().Bt_Click(0);
    EXPECT_TRUE(shell.launches.empty());
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_NE(dialogs.messages[0].text.find("Wine が必要です"), std::string::npos);
}

TEST_F(WindowsItems, facesDrawFromTheResolvedFilesAndShortcutsShowTheirIcon)
{
    place("windows/system32/shell32.dll");
    place("icons/ソフト.ico");
    create("[Path]\r\n00=C:\\Program Files\\エディタ\\editor.exe\r\n"
           "01=C:\\Users\\Desk\\link.lnk\r\n02=C:\\Tools\\makefile\r\n03=C:\\Work\\\r\n"
           "[Icon]\r\n03=0\r\n",
           "[IconPath]\r\n03=C:\\icons\\ソフト.ico\r\n");
    screen->Form_Load();
    using pages::IconSource;
    // A program or a plain file draws the icon of its associated program, with index 0.
    EXPECT_EQ(button(0).icon, (pages::IconRequest{IconSource::AssociatedProgram,
                                                  c + "/Program Files/エディタ/editor.exe", 0}));
    // The shortcut's own icon location is used, with %SystemRoot% resolved to c/windows and index
    // 3.
    EXPECT_EQ(button(1).icon, (pages::IconRequest{IconSource::RegisteredItem,
                                                  c + "/windows/system32/shell32.dll", 3}));
    EXPECT_EQ(button(1).caption, "\rScut");
    EXPECT_EQ(button(2).icon,
              (pages::IconRequest{IconSource::AssociatedProgram, c + "/Tools/makefile", 0}));
    // The [IconPath] entry, given in the second settings text, supplies an icon file for slot 03.
    EXPECT_EQ(button(3).icon,
              (pages::IconRequest{IconSource::IconFile, c + "/icons/ソフト.ico", 0}));

    // "Open the folder" shows the resolved folder.
    screen->buttons().setCurrentSlot(1);
    screen->buttons().MnuBtnFolder_Click();
    ASSERT_EQ(shell.launches.size(), 1U);
    // For a shortcut, the folder opened is the one holding the .lnk file, with the case found on
    // disk ("users").
    EXPECT_EQ(shell.launches[0].target, c + "/users/Desk/");
}

// A file dropped on a Windows program reaches it through Wine, by its Windows name.
TEST_F(WindowsItems, aFileDroppedOnAWindowsProgramReachesItThroughWine)
{
    // In pass-to-program mode a Windows program is run through wine, with the dropped Linux path
    // given as a Z: path. The document slot is handed to the shell with its resolved path, and the
    // dropped file is passed unchanged as the second value.
    options.drop = settings::DropMode::PassToProgram;
    start("[Path]\r\n00=C:\\Program Files\\エディタ\\editor.exe\r\n"
          "01=C:\\My Documents\\予定表.txt\r\n");
    screen->buttons().Bt_OLEDragDrop(0, {"/home/u/メモ.txt"});
    ASSERT_EQ(shell.launches.size(), 1U);
    EXPECT_EQ(shell.launches[0].target, (bin / "wine").string());
    EXPECT_EQ(shell.launches[0].arguments,
              (std::vector<std::string>{c + "/Program Files/エディタ/editor.exe",
                                        "Z:\\home\\u\\メモ.txt"}));
    // Anything else is handed the file as before, by its Linux path.
    screen->buttons().Bt_OLEDragDrop(1, {"/tmp/a.txt"});
    ASSERT_EQ(shell.calls.size(), 2U);
    EXPECT_EQ(shell.calls[1].path, c + "/My Documents/予定表.txt");
    EXPECT_EQ(shell.calls[1].second, "/tmp/a.txt");
}

} // namespace
} // namespace vnovla::test
