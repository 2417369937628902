// Pages, titles and buttons as one JSON document: what an export gives and what an import
// takes or refuses.

#include "exchange/profile_json.h"
#include "profile/profile_backup.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vnovla {
namespace {

using profile::ProfileFile;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Each test writes the files it needs under the temporary folder before opening ProfileFile
// objects on them.
class ProfileJsonTest : public ::testing::Test
{
protected:
    TempDir dir;
    std::filesystem::path path = dir / "Vnovla.ini";
    std::filesystem::path iconPath = dir / "icon.ini";
};

TEST_F(ProfileJsonTest, anExportImportedElsewhereGivesTheSameExport)
{
    // Keys are the page digit then the slot digit. Title 2 is stored in quotes but exported
    // without them.
    writeBytes(path, "[Window]\r\nPage=2\r\n[Title]\r\n0=ツール\r\n2=\"Games\"\r\n"
                     "[Path]\r\n00=/usr/bin/foot\r\n29=C:\\Program Files\\a.exe\r\n"
                     "[PopUp]\r\n00=端末\r\n[Icon]\r\n29=3\r\n");
    // Key 13 has an icon file but no path; the round trip below checks that it survives.
    writeBytes(iconPath, "[IconPath]\r\n29=/icons/ゲーム.ico\r\n13=/icons/picture only.png\r\n");
    ProfileFile source{path};
    ProfileFile sourceIcons{iconPath};
    const std::string exported = exchange::exportJson(source, sourceIcons);
    EXPECT_NE(exported.find("\"title\": \"Games\""), std::string::npos) << exported;
    EXPECT_NE(exported.find("\"path\": \"C:\\\\Program Files\\\\a.exe\""), std::string::npos);
    EXPECT_NE(exported.find("\"iconFile\": \"/icons/ゲーム.ico\""), std::string::npos);
    // No button is exported with an empty iconFile field.
    EXPECT_EQ(exported.find("\"iconFile\": \"\""), std::string::npos) << "omitted when empty";

    std::filesystem::create_directory(dir / "other");
    // The target files do not exist yet, so the import creates them.
    ProfileFile target{dir / "other" / "Vnovla.ini"};
    ProfileFile targetIcons{dir / "other" / "icon.ini"};
    ASSERT_TRUE(exchange::importJson(exported, target, targetIcons));
    // A second export from the imported files must match the first byte for byte.
    EXPECT_EQ(exchange::exportJson(target, targetIcons), exported);
    EXPECT_EQ(targetIcons.read("IconPath", "13"), "/icons/picture only.png");
    // The icon file the import created is written in CP932.
    EXPECT_EQ(targetIcons.encoding(), profile::TextEncoding::Cp932);
}

TEST_F(ProfileJsonTest, aListedPageIsReplacedWholeAndOthersStayAsTheyWere)
{
    writeBytes(path, "[Window]\r\nPage=3\r\n[Title]\r\n1=Old\r\n2=Kept\r\n"
                     "[Path]\r\n10=/bin/old\r\n11=/bin/gone\r\n20=/bin/kept\r\n");
    const std::string icons = "[IconPath]\r\n10=/old.ico\r\n";
    writeBytes(iconPath, icons);
    ProfileFile file{path};
    ProfileFile iconFile{iconPath};
    // Only page 1 is listed, with slot 0 alone. Slot 1's path and the page title are cleared, and
    // page 2 stays as it was.
    ASSERT_TRUE(exchange::importJson(
        R"({"pages": [{"page": 1, "buttons": [{"slot": 0, "path": "/bin/new", "icon": 2}]}]})",
        file, iconFile));
    EXPECT_EQ(file.read("Path", "10"), "/bin/new");
    EXPECT_EQ(file.read("Icon", "10"), "2");
    EXPECT_EQ(file.read("Path", "11"), "") << "a slot the page leaves out becomes free";
    EXPECT_EQ(file.read("Title", "1"), "");
    EXPECT_EQ(file.read("Path", "20"), "/bin/kept");
    EXPECT_EQ(file.read("Title", "2"), "Kept");
    EXPECT_EQ(file.read("Window", "Page"), "3") << "no highestPage: the pages stay";
    // The import replaced registered buttons, so one backup of the settings is kept.
    EXPECT_EQ(profile::listBackups(path).size(), 1u);
    // Free slots that held nothing are not added to the file.
    EXPECT_EQ(readBytes(path).find("12="), std::string::npos) << readBytes(path);
    EXPECT_EQ(readBytes(iconPath), icons) << "a document without icon files leaves them alone";
    EXPECT_TRUE(profile::listBackups(iconPath).empty());

    // A page with no buttons still lists the page, which lifts Window/Page from 3 to 7.
    ASSERT_TRUE(exchange::importJson(R"({"pages": [{"page": 7}]})", file, iconFile));
    EXPECT_EQ(file.read("Window", "Page"), "7") << "a page beyond the last one adds pages";

    // Slot 0 is left out this time, so its earlier /old.ico entry goes with the rest of the page's
    // icon files.
    ASSERT_TRUE(exchange::importJson(R"({"pages": [{"page": 1, "buttons": [)"
                                     R"({"slot": 1, "path": "/bin/b", "iconFile": "/b.png"}]}]})",
                                     file, iconFile));
    EXPECT_EQ(iconFile.read("IconPath", "11"), "/b.png");
    EXPECT_EQ(iconFile.read("IconPath", "10"), "") << "the page's icon files are replaced whole";
    ASSERT_EQ(profile::listBackups(iconPath).size(), 1u);
    // This is icon.ini's first backup, since the first import did not touch it, so it holds the
    // original bytes.
    EXPECT_EQ(readBytes(profile::listBackups(iconPath)[0]), icons);
}

// Both files are checked before either is written; an icon file that still refuses its part
// gets the settings file back byte for byte, without a backup of an import that never happened.
TEST_F(ProfileJsonTest, anIconFileThatRefusesItsPartLeavesBothFilesAsTheyWere)
{
    struct Row
    {
        const char* name;
        // Builds whatever the row puts at the icon file's path before the import.
        void (*make)(const std::filesystem::path&);
        const char* said;
    };
    const Row rows[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         "icon.ini"},
        {"write-protected",
         [](const std::filesystem::path& p) {
             writeBytes(p, "[IconPath]\r\n00=/old.ico\r\n");
             std::filesystem::permissions(p, std::filesystem::perms::owner_read);
         },
         "icon.ini"},
        // Found only while writing: the settings are written first and then put back.
        {"a stored value the switch to UTF-8 would cut",
         [](const std::filesystem::path& p) {
             std::string tooltip;
             for (int i = 0; i < 400; ++i)
                 tooltip += "\x95\x5C"; // 表: 800 bytes in CP932, 1200 in UTF-8
             writeBytes(p, "[IconPath]\r\n15=" + tooltip + "\r\n");
         },
         "UTF-8"},
    };
    // Slot 00 holds a path of a single space, and page 0 has a title for the import to replace.
    const std::string settings = "[Title]\r\n0=Old\r\n[Path]\r\n00= \r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Backups are cleared each row because the checks below expect none at all.
        std::filesystem::remove_all(dir / "backup");
        writeBytes(path, settings);
        // remove_all is used because the previous row may have left a folder at this path.
        std::filesystem::remove_all(iconPath);
        row.make(iconPath);
        // A folder has no bytes, so the snapshot is empty then, and the comparison below only runs
        // for a regular file.
        const std::string icons =
            std::filesystem::is_regular_file(iconPath) ? readBytes(iconPath) : "";
        ProfileFile file{path};
        ProfileFile iconFile{iconPath};
        const profile::WriteStatus status = exchange::importJson(
            R"({"pages": [{"page": 0, "title": "New", "buttons": [)"
            R"({"slot": 0, "path": "/bin/new", "iconFile": "/絵文字😀.png"}]}]})",
            file, iconFile);
        // The failed status converts to false and carries a message naming the cause.
        EXPECT_FALSE(status);
        EXPECT_NE(status.message().find(row.said), std::string::npos) << status.message();
        EXPECT_EQ(readBytes(path), settings);
        if (std::filesystem::is_regular_file(iconPath)) {
            EXPECT_EQ(readBytes(iconPath), icons);
        }
        // Neither file gets a backup, since the import never took effect.
        EXPECT_TRUE(profile::listBackups(path).empty());
        EXPECT_TRUE(profile::listBackups(iconPath).empty());
    }
}

TEST_F(ProfileJsonTest, anyInvalidEntryRefusesTheWholeImportNamingEntryAndReason)
{
    struct Row
    {
        const char* name;
        std::string json;
        const char* entry;
    };
    // Builds a title of 100 MiB of 'x' inside an otherwise valid document.
    std::string huge = R"({"pages": [{"page": 0, "title": ")";
    huge.append(100 * 1024 * 1024, 'x');
    huge += "\"}]}";
    // 64 arrays nested inside one another, with no object around them.
    std::string deep(64, '[');
    deep += std::string(64, ']');
    // entry is the part of the message that must name the failing place, a path such as
    // pages[1].page or "(文書)" for the whole document. The deep-nesting row checks only the
    // separator.
    const Row rows[] = {
        {"page 1002", R"({"pages": [{"page": 0}, {"page": 1002}]})", "pages[1].page: "},
        {"negative page", R"({"pages": [{"page": -1}]})", "pages[0].page: "},
        {"fractional page", R"({"pages": [{"page": 1.5}]})", "pages[0].page: "},
        {"slot 10", R"({"pages": [{"page": 0, "buttons": [{"slot": 10}]}]})",
         "pages[0].buttons[0].slot: "},
        {"path with a newline",
         R"({"pages": [{"page": 0, "buttons": [{"slot": 1, "path": "/bin/a\nb"}]}]})",
         "pages[0].buttons[0].path: "},
        {"icon file with a newline",
         R"({"pages": [{"page": 0, "buttons": [{"slot": 1, "iconFile": "/a\r.ico"}]}]})",
         "pages[0].buttons[0].iconFile: "},
        {"icon file that is no text",
         R"({"pages": [{"page": 0, "buttons": [{"slot": 1, "iconFile": 3}]}]})",
         "pages[0].buttons[0].iconFile: "},
        // 1025 bytes in CP932, the icon file's encoding.
        {"icon file too long for the icon file's encoding",
         R"({"pages": [{"page": 0, "buttons": [{"slot": 1, "iconFile": "/)" +
             [] {
                 std::string name;
                 for (int i = 0; i < 512; ++i)
                     name += "ア";
                 return name;
             }() +
             "\"}]}]}",
         "pages[0].buttons[0].iconFile: "},
        {"duplicate key", R"({"pages": [{"page": 0, "title": "a", "title": "b"}]})",
         "pages[0].title: "},
        {"duplicate key at the top", R"({"pages": [], "pages": []})", "pages: "},
        {"page listed twice", R"({"pages": [{"page": 4}, {"page": 4}]})", "pages[1].page: "},
        {"slot listed twice", R"({"pages": [{"page": 0, "buttons": [{"slot": 2}, {"slot": 2}]}]})",
         "pages[0].buttons[1].slot: "},
        {"unknown field", R"({"pages": [{"page": 0, "titel": "x"}]})", "pages[0].titel: "},
        {"page beyond highestPage", R"({"highestPage": 3, "pages": [{"page": 4}]})",
         "pages[0].page: "},
        {"icon that is no index",
         R"({"pages": [{"page": 0, "buttons": [{"slot": 0, "icon": "x"}]}]})",
         "pages[0].buttons[0].icon: "},
        {"value too long to read back",
         R"({"pages": [{"page": 0, "title": ")" + std::string(1024, 'a') + "\"}]}",
         "pages[0].title: "},
        {"no pages", R"({"version": 1})", "pages: "},
        {"other version", R"({"version": 2, "pages": []})", "version: "},
        {"not JSON", "{\"pages\": [", "(文書): JSON として読めません（途中で終わっています）"},
        {"not JSON on its second line", "{\"pages\":\n [}", "2 行目の 3 バイト目に誤りがあります"},
        {"invalid UTF-8", "{\"pages\": [{\"page\": 0, \"title\": \"\xff\"}]}", "(文書): "},
        {"nested too deeply", deep, ": "},
        {"100 MB of input", huge, "(文書): "},
    };
    // Every row starts from these two files and must end with them unchanged.
    const std::string before = "[Path]\r\n00=/bin/kept\r\n";
    const std::string iconsBefore = "[IconPath]\r\n00=/kept.ico\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(path, before);
        writeBytes(iconPath, iconsBefore);
        ProfileFile file{path};
        ProfileFile iconFile{iconPath};
        const profile::WriteStatus status = exchange::importJson(row.json, file, iconFile);
        EXPECT_FALSE(status);
        EXPECT_NE(status.message().find(row.entry), std::string::npos) << status.message();
        // Said in Japanese, not in the parser's English.
        EXPECT_EQ(status.message().find("exception"), std::string::npos) << status.message();
        EXPECT_EQ(readBytes(path), before);
        EXPECT_EQ(readBytes(iconPath), iconsBefore);
        // The backup folder must not even be created for a refused import.
        EXPECT_FALSE(std::filesystem::exists(dir / "backup"));
    }
}

} // namespace
} // namespace vnovla
