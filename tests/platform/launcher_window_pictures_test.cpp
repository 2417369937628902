// The launcher window draws each button's picture through the Icons service: the request the
// page face names goes out unchanged, and the answer lands on the right button.

#include "ui/launcher_window_fixture.h"

#include "fakes/fake_icons.h"
#include "pages/icon_cache.h"
#include "platform/icons.h"
#include "ui/icon_theme_watch.h"
#include "ui/launch_button.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>

#include <map>
#include <vector>

namespace vnovla {
namespace {

class LauncherWindowPicturesTest : public test::LauncherWindowTest
{
protected:
    // Writes the settings into the profile folder before the store reads them, builds the window
    // and gives it an icon source before load, so the first page drawn already asks through that
    // source. Without a source given, the fixture's fake answers.
    void startWithIcons(const std::string& settings, platform::Icons* through = nullptr)
    {
        test::writeBytes(dir.path() / "Vnovla.ini", settings);
        store = std::make_unique<profile::ProfileStore>(dir.path());
        build(pages::LauncherServices{shell, dialogs, clock, screens, recent});
        window->setIcons(through != nullptr ? through : &icons);
        window->load();
    }

    // Fake icon source. A path listed in colours is answered with a picture of that colour, and
    // requests keeps each request made, in order.
    test::FakeIcons icons;
};

TEST_F(LauncherWindowPicturesTest, eachRegisteredButtonShowsThePictureOfItsOwnRequest)
{
    icons.colours["/opt/tool/run"] = 0xffff0000;
    icons.colours["/icons/set.ico"] = 0xff0000ff;
    // icon.ini names an icon file for slot 04, and [Icon] 04=3 gives its index, so slot 4 asks for
    // /icons/set.ico at index 3 instead of the program at /opt/other.
    test::writeBytes(dir.path() / "icon.ini", "[IconPath]\n04=/icons/set.ico\n");
    startWithIcons("[Path]\n"
                   "01=/opt/tool/run\n"
                   "02=/home/user/notes.txt\n"
                   "04=/opt/other\n"
                   "[Icon]\n"
                   "04=3\n");

    // Only slots 01, 02 and 04 ask, once each and in slot order. The document in slot 2 asks for
    // its associated program just as the program in slot 1 does.
    const std::vector<pages::IconRequest> expected{
        {pages::IconSource::AssociatedProgram, "/opt/tool/run", 0},
        {pages::IconSource::AssociatedProgram, "/home/user/notes.txt", 0},
        {pages::IconSource::IconFile, "/icons/set.ico", 3},
    };
    EXPECT_EQ(icons.requests, expected) << "empty slots ask for nothing";

    // Samples the centre pixel of the 32 by 32 pixmap, which is enough to tell which coloured
    // picture landed on which button.
    const auto pictureColour = [this](const char* name) {
        const QIcon icon = child<ui::LaunchButton>(name)->icon();
        const QImage image = icon.pixmap(QSize(32, 32)).toImage();
        return QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    EXPECT_EQ(pictureColour("Bt1"), QColor(Qt::red));
    EXPECT_EQ(pictureColour("Bt4"), QColor(Qt::blue));
    // notes.txt has no entry in colours, so the fake finds nothing and the button is left without
    // a picture.
    EXPECT_TRUE(child<ui::LaunchButton>("Bt2")->icon().isNull()) << "no icon found: no picture";
    EXPECT_TRUE(child<ui::LaunchButton>("Bt0")->icon().isNull()) << "an empty slot has no picture";
    EXPECT_EQ(child<ui::LaunchButton>("Bt1")->iconSize(), QSize(32, 32));
}

TEST_F(LauncherWindowPicturesTest, pictureIsTakenAwayWhenTheNextPageHasNone)
{
    icons.colours["/opt/tool/run"] = 0xffff0000;
    startWithIcons("[Window]\nPage=3\n[Path]\n01=/opt/tool/run\n");
    ASSERT_FALSE(child<ui::LaunchButton>("Bt1")->icon().isNull());

    // Bt1 has nothing on the page switched to, so the picture from page 3 must be cleared rather
    // than kept.
    screen->cursor().ScrNo_Change(1);

    EXPECT_TRUE(child<ui::LaunchButton>("Bt1")->icon().isNull());
}

TEST_F(LauncherWindowPicturesTest, aWarmCacheShowsEveryIconAtOnceAndAChangedFileAtTheNextDraw)
{
    const auto item = [this](const char* name) { return (dir.path() / name).string(); };
    test::writeBytes(item("editor.desktop"), "[Desktop Entry]\nIcon=editor\n");
    test::writeBytes(item("viewer.desktop"), "[Desktop Entry]\nIcon=viewer\n");
    const std::string settings = "[Window]\nPage=1\n[Path]\n01=" + item("editor.desktop") +
                                 "\n02=" + item("viewer.desktop") + "\n";
    const auto cacheFile = dir.path() / "cache" / "profile.icons";
    const auto pictureColour = [this](const char* name) {
        const QImage image = child<ui::LaunchButton>(name)->icon().pixmap(QSize(32, 32)).toImage();
        return image.isNull() ? QColor() : QColor(image.pixel(16, 16));
    };

    // The first start draws through the desktop and leaves the pictures in the cache file.
    icons.colours[item("editor.desktop")] = 0xffff0000;
    icons.colours[item("viewer.desktop")] = 0xff0000ff;
    {
        // The window keeps a pointer to firstRun, so it is reset inside this block before the
        // cache is destroyed.
        pages::IconCache firstRun(icons);
        firstRun.useCacheFile(cacheFile);
        startWithIcons(settings, &firstRun);
        ASSERT_TRUE(firstRun.save());
        window.reset();
    }

    // The next start shows both at its first draw although the desktop could draw nothing yet.
    icons.colours.clear();
    icons.requests.clear();
    pages::IconCache warm(icons);
    warm.useCacheFile(cacheFile);
    startWithIcons(settings, &warm);
    EXPECT_EQ(pictureColour("Bt1"), QColor(Qt::red));
    EXPECT_EQ(pictureColour("Bt2"), QColor(Qt::blue));
    EXPECT_TRUE(icons.requests.empty());

    // An entry changed on disk shows its new picture when the page is drawn again.
    test::writeBytes(item("editor.desktop"), "[Desktop Entry]\nIcon=another-editor\n");
    icons.colours[item("editor.desktop")] = 0xff00ff00;
    screen->cursor().ScrNo_Change(1);
    screen->cursor().ScrNo_Change(0);
    EXPECT_EQ(pictureColour("Bt1"), QColor(Qt::green));
    EXPECT_EQ(pictureColour("Bt2"), QColor(Qt::blue)) << "the unchanged one still from the cache";
    EXPECT_EQ(icons.requests.size(), 1u);
    // warm is a local that is destroyed before the fixture's members, so the window that points at
    // it is released first.
    window.reset();
}

TEST_F(LauncherWindowPicturesTest, aThemeChangeDrawsThePicturesAgainAtTheNextPageDraw)
{
    const std::string entry = (dir.path() / "editor.desktop").string();
    test::writeBytes(entry, "[Desktop Entry]\nIcon=editor\n");
    icons.colours[entry] = 0xffff0000;
    std::string theme = "light";
    pages::IconCache cache(icons);
    cache.setTheme(theme);
    // The watch reads the current theme through this lambda, so assigning theme below is what it
    // sees at the next ThemeChange event.
    ui::IconThemeWatch watch(cache, [&theme] { return theme; });
    startWithIcons("[Window]\nPage=1\n[Path]\n01=" + entry + "\n", &cache);
    window->installEventFilter(&watch);
    const auto redraw = [this] {
        screen->cursor().ScrNo_Change(1);
        screen->cursor().ScrNo_Change(0);
    };

    // A ThemeChange event while the theme is still light leaves the cache as it is. The redraw
    // adds nothing to the one request made at load.
    QEvent unchanged(QEvent::ThemeChange);
    QCoreApplication::sendEvent(window.get(), &unchanged);
    redraw();
    EXPECT_EQ(icons.requests.size(), 1u) << "the same theme keeps its pictures";

    // Only a new theme name makes the next draw ask again, and the fake now answers green.
    theme = "dark";
    icons.colours[entry] = 0xff00ff00;
    QEvent changed(QEvent::ThemeChange);
    QCoreApplication::sendEvent(window.get(), &changed);
    redraw();
    EXPECT_EQ(icons.requests.size(), 2u);
    const QImage image = child<ui::LaunchButton>("Bt1")->icon().pixmap(QSize(32, 32)).toImage();
    EXPECT_EQ(QColor(image.pixel(16, 16)), QColor(Qt::green));
    window.reset();
}

} // namespace
} // namespace vnovla
