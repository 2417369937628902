// Windows paths from profiles written on Windows, resolved to the Linux files that hold them.

#include "windows_paths/windows_path.h"

#include "fakes/fake_windows_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnovla::windows_paths {
namespace {

using test::FakeWindowsSystem;

// This is where the default prefix's dosdevices link puts C:. world() places its files here, and
// the Wine-resolved expectations start with it.
constexpr char kWineC[] = "/home/u/.wine/dosdevices/c:";

// A home with a Wine prefix, a drive C: mapped to /mnt/win as well, E: mapped to a folder
// that is gone, and an NTFS stick at /media/stick.
FakeWindowsSystem world()
{
    FakeWindowsSystem system;
    system.variables = {{"HOME", "/home/u"}, {"USER", "u"}};
    system.add("/home/u/.wine/drive_c/");
    const std::string wine = kWineC;
    // Readme.txt and README.txt differ only in case, as do the exact/Data and exact/data folders,
    // each with its own file; the case rows below depend on these pairs.
    for (const char* file :
         {"/Program Files/エディタ/editor.exe", "/My Documents/予定表.txt", "/users/Desk/link.lnk",
          "/Work/", "/windows/Media/表示音.wav", "/users/u/AppData/Roaming/app/settings.ini",
          "/dup/Readme.txt", "/dup/README.txt", "/exact/Data/a.txt", "/exact/data/b.txt",
          "/全角/ＡＢＣ.txt", "/Пример/Файл.txt"})
        system.add(wine + file);
    // Only editor.exe exists under the C: mapping, so every other C: path falls through to Wine.
    system.add("/mnt/win/Program Files/エディタ/editor.exe");
    system.add("/media/stick/ソース/表示.exe");
    // The stick is the only mount, and D:, with no mapping and no Wine drive, is found there.
    system.mounts = {"/media/stick"};
    return system;
}

// The user's drive mapping sends C: to a folder that exists and E: to one that does not; an empty
// string means the drive is not mapped.
std::string mapping(char drive)
{
    if (drive == 'C')
        return "/mnt/win";
    if (drive == 'E')
        return "/mnt/gone";
    return {};
}

TEST(WindowsPath, resolvesDrivesInOrderMatchingCaseOnlyWhereTheExactNameIsMissing)
{
    struct Row
    {
        const char* text;
        Problem problem;
        std::string path; // for Problem::None
    };
    const std::string wine = kWineC;
    // Worked cases: "c:/work/" takes forward slashes, matches the folder Work because no exact
    // "work" exists, and drops the trailing slash. "C:\dup\readme.txt" matches two names in any
    // case and none exactly, so it is Ambiguous, while the exact "Readme.txt" wins. F: is mapped
    // nowhere and no mount holds it, so it is NotFound.
    const std::vector<Row> rows = {
        // The user's mapping first, Wine next, mounts last: the first that holds the path.
        {"C:\\Program Files\\エディタ\\editor.exe", Problem::None,
         "/mnt/win/Program Files/エディタ/editor.exe"},
        {"C:\\My Documents\\予定表.txt", Problem::None, wine + "/My Documents/予定表.txt"},
        {"D:\\ソース\\表示.exe", Problem::None, "/media/stick/ソース/表示.exe"},
        {"c:/work/", Problem::None, wine + "/Work"},
        // Case: exact first, any case only where the exact name is missing, never a guess.
        {"C:\\USERS\\desk\\LINK.LNK", Problem::None, wine + "/users/Desk/link.lnk"},
        {"C:\\exact\\Data\\a.txt", Problem::None, wine + "/exact/Data/a.txt"},
        {"C:\\EXACT\\data\\B.TXT", Problem::None, wine + "/exact/data/b.txt"},
        {"C:\\dup\\readme.txt", Problem::Ambiguous, {}},
        {"C:\\dup\\Readme.txt", Problem::None, wine + "/dup/Readme.txt"},
        {"C:\\全角\\ａｂｃ.TXT", Problem::None, wine + "/全角/ＡＢＣ.txt"},
        {"C:\\пример\\файл.txt", Problem::None, wine + "/Пример/Файл.txt"},
        // Variables: Wine's own folders, even where the user maps C: elsewhere.
        {"%APPDATA%\\app\\settings.ini", Problem::None,
         wine + "/users/u/AppData/Roaming/app/settings.ini"},
        {"%windir%\\MEDIA\\表示音.wav", Problem::None, wine + "/windows/Media/表示音.wav"},
        {"%SystemDrive%\\Work\\", Problem::None, wine + "/Work"},
        // "..": inside the drive only.
        {"C:\\Work\\..\\My Documents\\.\\予定表.txt", Problem::None,
         wine + "/My Documents/予定表.txt"},
        {"C:\\..\\etc\\passwd", Problem::EscapesDrive, {}},
        {"C:\\Work\\..\\..\\home\\u\\.ssh\\id_rsa", Problem::EscapesDrive, {}},
        {"\\\\?\\C:\\Work\\", Problem::None, wine + "/Work"},
        // Bad input, each with its own answer.
        {"C:", Problem::DriveOnly, {}},
        {"C:Work", Problem::DriveRelative, {}},
        {"C:\\My Documents\\予定表.txt\\", Problem::NotFound, {}},
        {"C:\\nowhere.txt", Problem::NotFound, {}},
        {"E:\\data.txt", Problem::MappedFolderMissing, {}},
        {"F:\\data.txt", Problem::NotFound, {}},
        // Network paths: smb:// through the desktop.
        {"\\\\server\\share\\予定 表.txt", Problem::None,
         "smb://server/share/%E4%BA%88%E5%AE%9A%20%E8%A1%A8.txt"},
        {"\\\\server", Problem::IncompleteNetworkPath, {}},
    };
    const FakeWindowsSystem system = world();
    for (const Row& row : rows) {
        // A new resolver is made for each row, so nothing a resolver kept from an earlier call
        // carries into the next row.
        const WindowsPathResolver resolver(system, mapping);
        const Resolution resolution = resolver.resolve(row.text);
        EXPECT_EQ(resolution.problem, row.problem) << row.text;
        if (row.problem == Problem::None) {
            EXPECT_EQ(resolution.path, row.path) << row.text;
            EXPECT_TRUE(problemText(resolution, row.text).empty()) << row.text;
            continue;
        }
        // Nothing found leaves the text as it is, and the message names it.
        EXPECT_EQ(resolution.path, row.text);
        EXPECT_NE(problemText(resolution, row.text).japanese().find(row.text), std::string::npos)
            << row.text;
    }
}

TEST(WindowsPath, messagesSayWhatToDoAndNameTheFoldersConcerned)
{
    FakeWindowsSystem system = world();
    const WindowsPathResolver resolver(system, mapping);
    const auto text = [&](const char* path) {
        return problemText(resolver.resolve(path), path).japanese();
    };
    // The E: message names the missing mapped folder and the vnovla-profile set command; the
    // ambiguous one names the other candidate, README.txt.
    EXPECT_NE(text("E:\\data.txt").find("/mnt/gone"), std::string::npos);
    EXPECT_NE(text("E:\\data.txt").find("vnovla-profile set"), std::string::npos);
    EXPECT_NE(text("C:\\dup\\readme.txt").find(std::string(kWineC) + "/dup/README.txt"),
              std::string::npos);

    // With no mounts, F: is UnknownDrive instead of NotFound, and its message points to the
    // [Drives] section.
    system.mounts.clear();
    const WindowsPathResolver withoutMounts(system, mapping);
    const Resolution unknown = withoutMounts.resolve("F:\\data.txt");
    EXPECT_EQ(unknown.problem, Problem::UnknownDrive);
    EXPECT_NE(problemText(unknown, "F:\\data.txt").japanese().find("[Drives]"), std::string::npos);

    system.networkShares = false;
    const WindowsPathResolver noShares(system, mapping);
    EXPECT_EQ(noShares.resolve("\\\\server\\share\\a.txt").problem,
              Problem::NetworkSharesUnsupported);
}

TEST(WindowsPath, aMissingOrBrokenWinePrefixGetsItsOwnAnswer)
{
    FakeWindowsSystem system;
    // WINEPREFIX points at a folder that does not exist yet, so variables have no prefix to
    // resolve in and C: has no drive.
    system.variables = {{"HOME", "/home/u"}, {"WINEPREFIX", "/games/prefix"}};
    // No prefix at all: variables cannot be placed.
    EXPECT_EQ(WindowsPathResolver(system).resolve("%USERPROFILE%\\a.txt").problem,
              Problem::NoWinePrefix);
    EXPECT_EQ(WindowsPathResolver(system).resolve("C:\\a.txt").problem, Problem::UnknownDrive);

    // A prefix with neither dosdevices nor drive_c.
    system.add("/games/prefix/system.reg");
    // The prefix folder now exists but holds neither dosdevices nor drive_c, so C: is
    // WinePrefixBroken and detail is the prefix path.
    const Resolution broken = WindowsPathResolver(system).resolve("C:\\a.txt");
    EXPECT_EQ(broken.problem, Problem::WinePrefixBroken);
    EXPECT_EQ(broken.detail, "/games/prefix");

    // dosdevices lost, drive_c still there: C: is found where Wine makes it.
    system.add("/games/prefix/drive_c/a.txt");
    // drive_c alone is enough, and "A.TXT" matches a.txt in any case.
    EXPECT_EQ(WindowsPathResolver(system).resolve("C:\\A.TXT").path, "/games/prefix/drive_c/a.txt");
}

TEST(WindowsPath, aDrawAsksTheSystemOnceAndTheMountsOnlyWhenNeeded)
{
    const FakeWindowsSystem system = world();
    const WindowsPathResolver resolver(system, mapping);
    resolver.resolve("C:\\My Documents\\予定表.txt");
    // These are the entry questions after the first resolve; resolving the same path again must
    // ask nothing more.
    const int questions = system.entryQuestions;
    resolver.resolve("C:\\My Documents\\予定表.txt");
    EXPECT_EQ(system.entryQuestions, questions);
    // C: is settled by the mapping or by Wine, so the mounts were never asked.
    EXPECT_EQ(system.mountQuestions, 0);
    resolver.resolve("D:\\ソース\\表示.exe");
    resolver.resolve("G:\\x.txt");
    // D: and G: both need the mounts, yet the mounts are asked once for the two.
    EXPECT_EQ(system.mountQuestions, 1);
}

TEST(WindowsPath, recognisesWindowsTextAndSplitsCommandLinesAsWindowsDoes)
{
    // A drive letter with a colon, even with no separator after it, a UNC path or a known variable
    // counts as Windows text; an unknown variable, a URL, "1:2" or an empty string does not.
    for (const char* text : {"C:\\a", "c:", "d:x", "\\\\server\\share", "%APPDATA%\\x"})
        EXPECT_TRUE(isWindowsPath(text)) << text;
    for (const char* text : {"/usr/bin/gimp", "firefox", "%unknown%\\x", "https://x", "1:2", ""})
        EXPECT_FALSE(isWindowsPath(text)) << text;

    struct Row
    {
        const char* line;
        std::vector<std::string> arguments;
    };
    // Backslashes are literal unless they come before a quote, where each pair gives one backslash
    // and an odd one makes the quote literal. So a\\"b c" d gives a\b c and d, and a\"b gives a"b.
    // A doubled quote inside quotes is one quote, and "" alone is an empty argument.
    const std::vector<Row> rows = {
        {"", {}},
        {"  /a  b ", {"/a", "b"}},
        {"\"C:\\My Documents\\a b.txt\" /s", {"C:\\My Documents\\a b.txt", "/s"}},
        {"C:\\dir\\ x", {"C:\\dir\\", "x"}},
        {"a\\\\\"b c\" d", {"a\\b c", "d"}},
        {"a\\\"b", {"a\"b"}},
        {"\"\"", {""}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(splitCommandLine(row.line), row.arguments) << row.line;
}

} // namespace
} // namespace vnovla::windows_paths
