// A profile written on Windows, brought to Linux byte for byte, on the real window: its
// buttons find their files in a Wine prefix, Windows programs start through Wine, documents
// in the desktop's default application, and shortcuts start their targets.

#include "e2e/x_desktop.h"
#include "pages/icon_cache_file.h"
#include "profile/profile_file.h"
#include "support/shell_link.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kFixture = VNOVLA_TEST_DATA_DIR "/profiles/windows";
const fs::path kProgramWithIcons = VNOVLA_TEST_DATA_DIR "/fuzz/icons/pe32_two_groups";

class WindowsProfileTest : public XDesktopTest
{
protected:
    void SetUp() override
    {
        XDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fs::copy_file(kFixture / "Vnovla.ini", dir / "program" / "Vnovla.ini");
        fs::copy_file(kFixture / "icon.ini", dir / "program" / "icon.ini");

        // A Wine prefix as Wine makes one: drive_c, and dosdevices links for C: and D:.
        fs::create_directories(prefix / "dosdevices");
        fs::create_directories(drive / "Work");
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        fs::create_directories(dir / "data" / "ソース");
        fs::create_directory_symlink(dir / "data", prefix / "dosdevices" / "d:");
        fs::copy_file(kProgramWithIcons, editor());
        fs::copy_file(kProgramWithIcons, dir / "data" / "ソース" / "表示.exe");
        fs::copy_file(kProgramWithIcons, place("Tools/app.EXE"));
        fs::copy_file(kProgramWithIcons, place("WINDOWS/SYSTEM/SHELL32.DLL"));
        writeBytes(place("My Documents/予定表.txt"), "予定\n");
        writeBytes(place("Tools/makefile"), "all:\n");
        ShellLinkFields memo;
        memo.target = "C:\\Program Files\\エディタ\\editor.exe";
        memo.arguments = "/open \"C:\\My Documents\\予定表.txt\"";
        memo.workingFolder = "C:\\My Documents";
        writeBytes(place("WINDOWS/デスクトップ/メモ帳.lnk"), shellLinkBytes(memo));
        // Wine's users folder is in lower case; the profile writes "Users".
        ShellLinkFields link;
        link.target = "C:\\My Documents\\予定表.txt";
        link.iconLocation = "%SystemRoot%\\SYSTEM\\SHELL32.DLL";
        writeBytes(place("users/Desk/link.lnk"), shellLinkBytes(link));

        // Wine itself: records its folder and arguments, a start at a time.
        fs::create_directories(dir / "bin");
        writeBytes(dir / "bin" / "wine", "#!/bin/sh\n{ pwd -P; printf '%s\\n' \"$@\"; } > '" +
                                             (dir / "records" / "wine.part").string() +
                                             "' && mv '" +
                                             (dir / "records" / "wine.part").string() + "' '" +
                                             (dir / "records").string() + "/wine-'$$\n");
        fs::permissions(dir / "bin" / "wine", fs::perms::owner_all);
        environment.set("PATH", (dir / "bin").string() + ":/usr/bin:/bin");
        environment.set("WINEPREFIX", prefix.string());

        // The desktop's default application for text and folders records what it opens.
        const fs::path recorder = dir / "record.sh";
        writeBytes(recorder, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" +
                                 (dir / "records" / "opened").string() + "'\n");
        fs::permissions(recorder, fs::perms::owner_all);
        fs::create_directories(dir / "home" / ".local" / "applications");
        writeBytes(dir / "home" / ".local" / "applications" / "vnovla-recorder.desktop",
                   "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + recorder.string() +
                       " %f\nMimeType=text/plain;inode/directory;\nNoDisplay=true\n");
        fs::create_directories(dir / "home" / ".config");
        writeBytes(dir / "home" / ".config" / "mimeapps.list",
                   "[Default Applications]\ntext/plain=vnovla-recorder.desktop\n"
                   "inode/directory=vnovla-recorder.desktop\n");
    }

    fs::path place(const std::string& file)
    {
        fs::create_directories((drive / file).parent_path());
        return drive / file;
    }
    fs::path editor() { return place("Program Files/エディタ/editor.exe"); }

    // The starts of Wine so far, each as its working folder and then its arguments.
    std::vector<std::vector<std::string>> wineStarts()
    {
        std::vector<std::vector<std::string>> starts;
        for (const auto& entry : fs::directory_iterator(dir / "records")) {
            if (entry.path().filename().string().rfind("wine-", 0) == 0)
                starts.push_back(lines(readBytes(entry.path())));
        }
        std::sort(starts.begin(), starts.end());
        return starts;
    }

    void pressAndWaitForWine(const std::string& key, std::size_t startsBefore)
    {
        ASSERT_TRUE(xdotool({"key", key}));
        EXPECT_TRUE(waitUntil([&] { return wineStarts().size() > startsBefore; }, 10s))
            << "key " << key << "\n"
            << log("launcher");
    }

    void goToPage(const std::string& page)
    {
        ChildProcess request({kLauncher, "--page", page}, environment, dir / "logs" / "request.out",
                             dir / "logs" / "request.err");
        ASSERT_EQ(request.waitForExit(10s), 0) << readBytes(dir / "logs" / "request.err");
        // The request is answered once the page is shown.
        ASSERT_FALSE(focusedWindow(kCaption).empty());
    }

    fs::path prefix = dir / "home" / ".wine";
    fs::path drive = prefix / "drive_c";
};

TEST_F(WindowsProfileTest, buttonsFindTheirFilesStartThroughWineAndShowTheirPictures)
{
    const std::string settingsBefore = readBytes(dir / "program" / "Vnovla.ini");
    const std::string iconsBefore = readBytes(dir / "program" / "icon.ini");
    launcher = startLauncher("launcher");
    ASSERT_FALSE(focusedWindow(kCaption).empty()) << log("launcher");
    const std::string c = (prefix / "dosdevices" / "c:").string();

    // Page 2 first, as the profile left it: a program in capitals, a shortcut to a document.
    pressAndWaitForWine("3", 0);
    ASSERT_TRUE(xdotool({"key", "7"}));
    goToPage("0");
    pressAndWaitForWine("0", 1);
    ASSERT_TRUE(xdotool({"key", "1"}));
    pressAndWaitForWine("2", 2);
    ASSERT_TRUE(xdotool({"key", "3"}));
    goToPage("1");
    pressAndWaitForWine("0", 3);

    const std::vector<std::vector<std::string>> starts = wineStarts();
    std::vector<std::vector<std::string>> expected = {
        {fs::canonical(drive / "Tools").string(), c + "/Tools/app.EXE"},
        {fs::canonical(drive / "Program Files/エディタ").string(),
         c + "/Program Files/エディタ/editor.exe"},
        {fs::canonical(drive / "My Documents").string(), c + "/Program Files/エディタ/editor.exe",
         "/open", "C:\\My Documents\\予定表.txt"},
        {fs::canonical(dir / "data" / "ソース").string(),
         (prefix / "dosdevices" / "d:" / "ソース" / "表示.exe").string()},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(starts, expected);

    // The document and the folder went to the default application, the shortcut's target too.
    const std::vector<std::string> opened = {c + "/My Documents/予定表.txt",
                                             c + "/My Documents/予定表.txt", c + "/Work"};
    EXPECT_TRUE(
        waitUntil([&] { return lines(readBytes(dir / "records" / "opened")).size() >= 3; }, 10s))
        << log("launcher");
    std::vector<std::string> seen = lines(readBytes(dir / "records" / "opened"));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, opened);

    ASSERT_TRUE(xdotool({"key", "alt+F4"}));
    ASSERT_EQ(launcher->waitForExit(10s), 0) << log("launcher");

    // Every program and the shortcut's icon file gave a picture; the pictures are kept in the
    // icon cache the window filled while it drew them.
    const auto cache =
        pages::readIconCacheFile(pages::iconCacheFileFor(dir / "home" / ".cache", dir / "program"));
    ASSERT_TRUE(cache);
    const auto pictured = [&](const std::string& path) {
        for (const pages::StoredIcon& icon : cache->icons) {
            if (icon.path == path && !icon.picture.isEmpty())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(pictured(c + "/Program Files/エディタ/editor.exe"));
    EXPECT_TRUE(pictured(c + "/Tools/app.EXE"));
    EXPECT_TRUE(pictured(c + "/WINDOWS/SYSTEM/SHELL32.DLL"));
    EXPECT_TRUE(pictured((prefix / "dosdevices" / "d:" / "ソース" / "表示.exe").string()));

    // Resolving wrote nothing: the registrations read as before, icon.ini is untouched.
    EXPECT_EQ(readBytes(dir / "program" / "icon.ini"), iconsBefore);
    profile::ProfileFile before(dir / "before.ini");
    writeBytes(dir / "before.ini", settingsBefore);
    profile::ProfileFile after(dir / "program" / "Vnovla.ini");
    for (const char* key : {"00", "01", "02", "03", "04", "10", "23", "27"})
        EXPECT_EQ(after.read("Path", key), before.read("Path", key)) << key;
}

} // namespace
} // namespace vnovla::test
