// The desktop module is loaded at the first use of one of its services, never before, and a
// module that cannot be loaded is said once while every service answers safely.

#include "platform/linux/lazy_desktop.h"

#include "pages/icon_cache.h"
#include "pages/page_face.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace vnovla {
namespace {

using platform::ActionResult;
using platform::linux_desktop::DefaultApplicationFiles;
using platform::linux_desktop::DesktopLoader;
using platform::linux_desktop::LazyApplications;
using platform::linux_desktop::LazyDesktopActions;
using platform::linux_desktop::LazyIcons;
using platform::linux_desktop::LazyShell;
using platform::linux_desktop::XdgFolders;

// GIO reads the desktop's applications and default-application choices from the XDG folders
// on first use: before anything runs, they are folders of this test program's own.
const test::TempDir& xdgHome()
{
    // A function-local static: the temporary folder is made on the first call and lives until the
    // program ends, so the XDG paths set below stay valid for every test.
    static test::TempDir home;
    return home;
}
// A namespace-scope initializer runs before main, so the folders and environment are in place
// before any test can make GIO read them; setenv with 1 overwrites values inherited from the
// session.
[[maybe_unused]] const bool isolatedDesktop = [] {
    std::filesystem::create_directories(xdgHome() / "data/applications");
    std::filesystem::create_directories(xdgHome() / "config");
    setenv("XDG_DATA_HOME", (xdgHome() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (xdgHome() / "config").c_str(), 1);
    return true;
}();

// An ASSERT inside this helper returns only from the helper, not from the calling test.
void writeSolidImage(const std::string& file, QColor colour)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file)));
}

// This test program links no GIO itself: only the module brings it.
bool gioLoaded()
{
    // Reads this process's memory map: libgio-2.0 listed there means the library has been loaded
    // into the process.
    return test::readBytes("/proc/self/maps").find("libgio-2.0") != std::string::npos;
}

TEST(DesktopModule, isLoadedAtTheFirstUseOfAServiceAndServesFromThen)
{
    test::TempDir dir;
    const std::string picture = (dir.path() / "red.png").string();
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(Qt::red));
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));

    std::vector<std::string> reports;
    // Two folders to search: one that does not exist, then the build's module folder; with no
    // report expected, a missing first folder is passed over without a report.
    DesktopLoader loader({(dir.path() / "elsewhere").string(), VNOVLA_DESKTOP_MODULE_DIR},
                         [&](const texts::Text& text) { reports.push_back(text.japanese()); });
    LazyShell shell(loader, dir.path().string());
    LazyIcons icons(loader);
    LazyDesktopActions actions(loader);
    // Constructing the loader and the three lazy services must not load the library.
    EXPECT_FALSE(gioLoaded()) << "made before any use";

    // The first picture request is the first use of a service, so the library is in the process
    // from here on.
    const platform::Picture shown = icons.picture({pages::IconSource::IconFile, picture, 0}, 32);
    EXPECT_TRUE(gioLoaded());
    ASSERT_EQ(shown.width, 32);
    EXPECT_EQ(shown.pixels.front(), 0xFFFF0000U);
    EXPECT_TRUE(actions.canRun("sh"));
    // module() returns the loaded module itself; the test expects at least one drive, the first
    // being the root folder.
    const std::vector<platform::Drive> drives = loader.module()->drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().path, "/");
    // reports.front() is evaluated only if reports is not empty, that is when the expectation
    // fails.
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_TRUE(loader.failure().empty());
}

TEST(DesktopModule, thatCannotBeLoadedIsSaidOnceAndEveryServiceAnswersSafely)
{
    test::TempDir dir;
    // Neither folder holds a module that loads: one is missing, one holds text by its name.
    test::writeBytes(dir.path() / "vnovla-desktop.so", "not a shared object\n");
    std::vector<std::string> reports;
    DesktopLoader loader({(dir.path() / "missing").string(), dir.path().string()},
                         [&](const texts::Text& text) { reports.push_back(text.japanese()); });
    LazyShell shell(loader, dir.path().string());
    LazyIcons icons(loader);
    LazyDesktopActions actions(loader);
    LazyApplications applications(loader);

    // These calls return nothing to check; the test needs only that they return and add no second
    // report.
    shell.launch({platform::LaunchAction::OpenDocument, (dir.path() / "vnovla-desktop.so").string(),
                  dir.path().string()});
    shell.startWithArgument("/bin/true", "x");
    EXPECT_TRUE(icons.picture({pages::IconSource::RegisteredItem, "/bin/sh", 0}, 32).isEmpty());
    EXPECT_EQ(icons.associatedProgram("/etc/hosts"), "");
    EXPECT_FALSE(actions.canRun("sh"));
    EXPECT_FALSE(actions.hasFolder(platform::SpecialFolder::Documents));
    EXPECT_FALSE(actions.canPowerOff());
    EXPECT_TRUE(applications.installed().empty());
    // Each action that returns a result must fail and name the module file in its message.
    for (const ActionResult& result :
         {actions.run({"/bin/true"}), actions.openFolder(platform::SpecialFolder::Documents),
          actions.emptyTrash(), actions.powerOff()}) {
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.japanese().find("vnovla-desktop.so"), std::string::npos)
            << result.message.japanese();
    }
    // After all the calls above, the loader has reported its failure exactly once, and that report
    // holds the expected wording.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_NE(reports.front().find("インストールし直してください"), std::string::npos);
    // The module stays null after the failed load.
    EXPECT_EQ(loader.module(), nullptr);
}

// The user makes another program the default for text files (mimeapps.list): the next page
// draw shows that program's icon on a text file's button, although the document and its
// cached picture are unchanged. Whether anything changed is told without loading GIO.
TEST(DesktopModule, aNewDefaultApplicationShowsItsIconThroughTheIconCache)
{
    const std::filesystem::path applications = xdgHome() / "data/applications";
    // Two applications for text/plain, editor and viewer, each with a solid-colour icon: green for
    // editor, red for viewer.
    for (const auto& [name, colour] :
         {std::pair{"editor", QColor(Qt::green)}, std::pair{"viewer", QColor(Qt::red)}}) {
        const std::string icon = (xdgHome() / (std::string(name) + ".png")).string();
        writeSolidImage(icon, colour);
        test::writeBytes(applications / (std::string("vnovla-test-") + name + ".desktop"),
                         std::string("[Desktop Entry]\nType=Application\nName=") + name +
                             "\nExec=true %f\nMimeType=text/plain;\nIcon=" + icon + "\n");
    }
    // Rewrites the user's mimeapps.list with a single default for text/plain; each call replaces
    // the previous choice.
    const auto chooseDefault = [](const char* name) {
        test::writeBytes(xdgHome() / "config/mimeapps.list",
                         std::string("[Default Applications]\ntext/plain=vnovla-test-") + name +
                             ".desktop\n");
    };
    chooseDefault("editor");
    test::TempDir dir;
    const std::string document = (dir.path() / "notes.txt").string();
    test::writeBytes(document, "plain text\n");

    DesktopLoader loader({VNOVLA_DESKTOP_MODULE_DIR}, [](const texts::Text&) {});
    // The stamp reads the files at every call and counts a change as settled 300 ms after it.
    LazyIcons icons(loader, DefaultApplicationFiles(
                                XdgFolders::fromEnvironment(),
                                {std::chrono::milliseconds(0), std::chrono::milliseconds(300)}));
    pages::IconCache cache(icons);
    // Earlier tests in this program may already have loaded the library, so the check is that
    // taking the stamp changes nothing either way.
    const bool loadedBefore = gioLoaded();
    icons.defaultApplicationsStamp();
    EXPECT_EQ(gioLoaded(), loadedBefore) << "the stamp loads no GIO";

    const auto centre = [&] {
        const platform::Picture picture =
            cache.picture({pages::IconSource::AssociatedProgram, document, 0}, 32);
        // For a 32 by 32 picture pixels holds 1024 values: 1024 / 2 = 512 is row 16, column 0, and
        // + 16 gives row 16, column 16, the middle. An empty picture gives 0.
        return picture.isEmpty() ? 0U : picture.pixels[picture.pixels.size() / 2 + 16];
    };
    // 0 means no picture at all, so GIO found no default application and the rest cannot be
    // judged.
    if (centre() == 0U)
        GTEST_SKIP() << "GIO found no default application for text/plain even in the test's "
                        "own XDG folders; is shared-mime-info installed?";
    EXPECT_EQ(centre(), 0xFF00FF00U);

    chooseDefault("viewer");
    // Polls every 50 ms for up to five seconds, since the new choice only shows once the stamp has
    // changed and GIO has reread its files.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (centre() != 0xFFFF0000U && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(centre(), 0xFFFF0000U) << "still the old default application's icon";
}

} // namespace
} // namespace vnovla
