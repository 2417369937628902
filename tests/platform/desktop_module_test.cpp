// The desktop module is loaded at the first use of one of its services, never before, and a
// module that cannot be loaded is said once while every service answers safely.

#include "platform/linux/lazy_desktop.h"

#include "pages/page_face.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace vnovla {
namespace {

using platform::ActionResult;
using platform::linux_desktop::DesktopLoader;
using platform::linux_desktop::LazyDesktopActions;
using platform::linux_desktop::LazyIcons;
using platform::linux_desktop::LazyShell;

// This test program links no GIO itself: only the module brings it.
bool gioLoaded()
{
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
    DesktopLoader loader({(dir.path() / "elsewhere").string(), VNOVLA_DESKTOP_MODULE_DIR},
                         [&](const std::string& text) { reports.push_back(text); });
    LazyShell shell(loader, dir.path().string());
    LazyIcons icons(loader);
    LazyDesktopActions actions(loader);
    EXPECT_FALSE(gioLoaded()) << "made before any use";

    const platform::Picture shown = icons.picture({pages::IconSource::IconFile, picture, 0}, 32);
    EXPECT_TRUE(gioLoaded());
    ASSERT_EQ(shown.width, 32);
    EXPECT_EQ(shown.pixels.front(), 0xFFFF0000U);
    EXPECT_TRUE(actions.canRun("sh"));
    const std::vector<platform::Drive> drives = loader.module()->drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().path, "/");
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
                         [&](const std::string& text) { reports.push_back(text); });
    LazyShell shell(loader, dir.path().string());
    LazyIcons icons(loader);
    LazyDesktopActions actions(loader);

    shell.open((dir.path() / "vnovla-desktop.so").string(), dir.path().string());
    shell.startWithArgument("/bin/true", "x");
    EXPECT_TRUE(icons.picture({pages::IconSource::RegisteredItem, "/bin/sh", 0}, 32).isEmpty());
    EXPECT_EQ(icons.associatedProgram("/etc/hosts"), "");
    EXPECT_FALSE(actions.canRun("sh"));
    EXPECT_FALSE(actions.hasFolder(platform::SpecialFolder::Documents));
    EXPECT_FALSE(actions.canPowerOff());
    for (const ActionResult& result :
         {actions.run({"/bin/true"}), actions.openFolder(platform::SpecialFolder::Documents),
          actions.emptyTrash(), actions.powerOff()}) {
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find("vnovla-desktop.so"), std::string::npos) << result.message;
    }
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_NE(reports.front().find("インストールし直してください"), std::string::npos);
    EXPECT_EQ(loader.module(), nullptr);
}

} // namespace
} // namespace vnovla
