/*
 * Tests of GioIcons, which turns an icon request (a source kind, a path and an icon number) into a
 * Picture and names a file's associated program. A static object made before main points GIO's XDG
 * folders at a temporary desktop holding one text editor entry, the default for text/plain, whose
 * icon image SetUp rewrites before each test. Every test gets its own temporary folder and a fresh
 * GioIcons. Cases cover default applications, plain images, Windows .ico and program files,
 * desktop entries with path and theme icons, programs, folders, and missing or malformed files,
 * judging pictures by their size and centre pixel.
 */
#include "platform/linux/gio_icons.h"

#include "pages/page_face.h"
#include "support/temp_dir.h"

#include "core/icons/icon_builders.h"
#include "support/qt_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace vnovla {
namespace {

namespace fs = std::filesystem;
using pages::IconRequest;
using pages::IconSource;
using platform::Picture;
using platform::linux_desktop::GioIcons;

// The button's picture area; larger images are expected to shrink to it, smaller ones to keep
// their size.
constexpr int kSize = 32;

QString toQString(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

void writeImage(const fs::path& file, int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(toQString(file)));
}

// Row height / 2, column width / 2, counted row by row: a 24 by 24 picture gives 12 * 24 + 12 =
// 300. at() throws on an empty picture instead of reading past the end.
QRgb centre(const Picture& picture)
{
    const auto index =
        static_cast<std::size_t>(picture.height / 2 * picture.width + picture.width / 2);
    return static_cast<QRgb>(picture.pixels.at(index));
}

// GIO reads the desktop's applications and default-application choices from the XDG folders
// once, on first use. Pointing them at a temporary folder before anything runs gives the
// tests a desktop of their own: one text editor, the default for text/plain, whose icon is a
// green image. Nothing of the user's or the machine's settings takes part.
class IsolatedDesktop
{
public:
    // The entry's Icon is an absolute path whose image is written per test in SetUp; mimeapps.list
    // makes the entry the text/plain default.
    IsolatedDesktop()
    {
        fs::create_directories(dir_ / "data/applications");
        fs::create_directories(dir_ / "config");
        editorIcon_ = dir_ / "editor-icon.png";
        editorEntry_ = dir_ / "data/applications/vnovla-test-editor.desktop";
        test::writeBytes(editorEntry_, "[Desktop Entry]\nType=Application\nName=Test Editor\n"
                                       "Exec=true %f\nMimeType=text/plain;\nIcon=" +
                                           editorIcon_.string() + "\n");
        test::writeBytes(dir_ / "config/mimeapps.list",
                         "[Default Applications]\ntext/plain=vnovla-test-editor.desktop\n");
        // setenv with 1 replaces any XDG values inherited from the session.
        setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }
    const fs::path& editorIcon() const { return editorIcon_; }
    const fs::path& editorEntry() const { return editorEntry_; }

private:
    test::TempDir dir_;
    fs::path editorIcon_;
    fs::path editorEntry_;
};

IsolatedDesktop& desktop()
{
    // A function-local static, built on the first call only and kept until the program ends.
    static IsolatedDesktop instance;
    return instance;
}
// Before main(): no GIO call may come first.
[[maybe_unused]] const IsolatedDesktop& isolatedBeforeMain = desktop();

class GioIconsTest : public ::testing::Test
{
protected:
    // Repainted before each test, so tests reading the editor's 24-pixel green icon do not depend
    // on test order.
    void SetUp() override { writeImage(desktop().editorIcon(), 24, Qt::green); }

    test::TempDir dir_;
    GioIcons icons_;
};

TEST_F(GioIconsTest, documentShowsTheIconOfItsDefaultApplication)
{
    const fs::path document = dir_ / "notes.txt";
    test::writeBytes(document, "plain text\n");

    // The expected result is the default entry's path; empty means GIO had no default, and the
    // test is skipped.
    const std::string program = icons_.associatedProgram(document.string());
    if (program.empty())
        GTEST_SKIP() << "GIO found no default application for text/plain even in the test's "
                        "own XDG folders; is shared-mime-info installed?";
    EXPECT_EQ(program, desktop().editorEntry().string());

    const Picture picture =
        icons_.picture({IconSource::AssociatedProgram, document.string(), 0}, kSize);
    ASSERT_FALSE(picture.isEmpty());
    // 24 is below kSize, so the picture keeps the icon's own width.
    EXPECT_EQ(picture.width, 24) << "an icon smaller than the button keeps its own size";
    EXPECT_EQ(centre(picture), QColor(Qt::green).rgba());
}

TEST_F(GioIconsTest, imageFileAsIconFileShowsItselfOnlyAsItsFirstIcon)
{
    const fs::path small = dir_ / "small.png";
    const fs::path large = dir_ / "large.png";
    writeImage(small, 16, Qt::red);
    writeImage(large, 64, Qt::blue);

    // A 16-pixel image is below kSize and keeps its size and colour.
    const Picture own = icons_.picture({IconSource::IconFile, small.string(), 0}, kSize);
    ASSERT_EQ(own.width, 16);
    ASSERT_EQ(own.height, 16);
    EXPECT_EQ(centre(own), QColor(Qt::red).rgba());

    const Picture shrunk = icons_.picture({IconSource::IconFile, large.string(), 0}, kSize);
    EXPECT_EQ(shrunk.width, kSize) << "a larger image is shrunk to the button's picture area";
    EXPECT_EQ(centre(shrunk), QColor(Qt::blue).rgba());

    EXPECT_TRUE(icons_.picture({IconSource::IconFile, small.string(), 1}, kSize).isEmpty())
        << "an image holds one picture: icon 1 does not exist";
}

TEST_F(GioIconsTest, missingFileHasNoPictureAndNoProgram)
{
    const std::string missing = (dir_ / "gone.txt").string();
    EXPECT_EQ(icons_.associatedProgram(missing), "");
    for (const IconSource source :
         {IconSource::IconFile, IconSource::RegisteredItem, IconSource::AssociatedProgram}) {
        EXPECT_TRUE(icons_.picture({source, missing, 0}, kSize).isEmpty())
            << "source " << static_cast<int>(source);
    }
    // An empty path gives an empty picture too.
    EXPECT_TRUE(icons_.picture({IconSource::AssociatedProgram, "", 0}, kSize).isEmpty());
}

TEST_F(GioIconsTest, desktopEntryIsItsOwnProgramAndShowsItsIcon)
{
    const fs::path entry = dir_ / "tool.desktop";
    test::writeBytes(entry, "[Desktop Entry]\nType=Application\nName=Tool\nExec=true\nIcon=" +
                                desktop().editorIcon().string() + "\n");
    // Desktop entries on the desktop folder carry the execute bit; they still are entries.
    fs::permissions(entry, fs::perms::owner_exec, fs::perm_options::add);

    // Even with the execute bit the entry is its own associated program, not something opened by
    // another program.
    EXPECT_EQ(icons_.associatedProgram(entry.string()), entry.string());
    const Picture picture =
        icons_.picture({IconSource::AssociatedProgram, entry.string(), 0}, kSize);
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_EQ(centre(picture), QColor(Qt::green).rgba());
}

TEST_F(GioIconsTest, desktopEntryWithThemeIconShowsTheThemesPicture)
{
    const QString name = QStringLiteral("folder");
    // Without a desktop session (offscreen, bare Xvfb) Qt picks no theme and, offscreen, not
    // even the system's icon folders; use the common theme from the usual places.
    if (!QIcon::hasThemeIcon(name)) {
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() +
                                   QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                             QStringLiteral("icons"),
                                                             QStandardPaths::LocateDirectory));
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    if (!QIcon::hasThemeIcon(name))
        GTEST_SKIP() << "the icon theme '" << QIcon::themeName().toStdString()
                     << "' has no icon named folder";
    const fs::path entry = dir_ / "files.desktop";
    test::writeBytes(entry, "[Desktop Entry]\nType=Application\nName=Files\nExec=true\n"
                            "Icon=folder\n");

    const Picture picture = icons_.picture({IconSource::RegisteredItem, entry.string(), 0}, kSize);
    // The expected picture goes through Qt's own theme lookup at scale 1.0 in premultiplied ARGB,
    // so size and centre pixel can be compared directly.
    const QImage expected = QIcon::fromTheme(name)
                                .pixmap(QSize(kSize, kSize), 1.0)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(picture.width, expected.width());
    ASSERT_EQ(picture.height, expected.height());
    EXPECT_EQ(centre(picture), expected.pixel(expected.width() / 2, expected.height() / 2));
}

TEST_F(GioIconsTest, registeredProgramsAndFoldersShowAPictureOfTheirOwnAndAFolderIsNoIconFile)
{
    const fs::path program = dir_ / "my-tool";
    test::writeBytes(program, "#!/bin/sh\n");
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);

    // A program and a folder are each their own associated program and give a picture that way,
    // yet icon number 2 gives nothing for either.
    for (const fs::path& item : {program, dir_.path()}) {
        EXPECT_EQ(icons_.associatedProgram(item.string()), item.string()) << item;
        EXPECT_FALSE(
            icons_.picture({IconSource::AssociatedProgram, item.string(), 0}, kSize).isEmpty())
            << item;
        EXPECT_TRUE(icons_.picture({IconSource::RegisteredItem, item.string(), 2}, kSize).isEmpty())
            << item << ": a Linux program or folder has no icon 2";
    }
    // A folder holds no icon of its own: named as the icon file, it gives no picture.
    EXPECT_TRUE(icons_.picture({IconSource::IconFile, dir_.path().string(), 0}, kSize).isEmpty());
}

TEST_F(GioIconsTest, windowsIconFilesAndProgramsShowTheirNumberedIcons)
{
    using test::dib32;
    using test::icoFile;
    using test::iconGroup;
    using test::kRtGroupIcon;
    using test::kRtIcon;
    // Writes the bytes exactly as built and returns the path as text.
    const auto save = [this](const char* name, const test::Bytes& bytes) {
        const fs::path path = dir_ / name;
        test::writeBytes(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return path.string();
    };
    // Three 16-pixel entries; number 1 is compared with green and 2 with blue, the second and
    // third fills, and 3 is past the three entries.
    const std::string ico = save("three.ico", icoFile({{16, 32, dib32(16, 0xFFFF0000)},
                                                       {16, 32, dib32(16, 0xFF00FF00)},
                                                       {16, 32, dib32(16, 0xFF0000FF)}}));
    EXPECT_EQ(centre(icons_.picture({IconSource::IconFile, ico, 1}, kSize)),
              QColor(Qt::green).rgba());
    EXPECT_EQ(centre(icons_.picture({IconSource::IconFile, ico, 2}, kSize)),
              QColor(Qt::blue).rgba());
    EXPECT_TRUE(icons_.picture({IconSource::IconFile, ico, 3}, kSize).isEmpty());

    // A registered Windows program with "Icon" = 1 shows its second icon group.
    const std::string exe =
        save("tool.EXE", test::peFile({{kRtIcon, {}, 1, dib32(16, 0xFFFF0000)},
                                       {kRtIcon, {}, 2, dib32(16, 0xFF0000FF)},
                                       {kRtGroupIcon, {}, 1, iconGroup({{16, 32, {}}}, {1})},
                                       {kRtGroupIcon, {}, 2, iconGroup({{16, 32, {}}}, {2})}})
                             .bytes);
    EXPECT_EQ(centre(icons_.picture({IconSource::RegisteredItem, exe, 1}, kSize)),
              QColor(Qt::blue).rgba());
    EXPECT_TRUE(icons_.picture({IconSource::RegisteredItem, exe, 2}, kSize).isEmpty());

    // Not an icon file at all: no picture, and no hang on a folder named like one.
    EXPECT_TRUE(
        icons_.picture({IconSource::IconFile, save("text.ico", {'h', 'i'}), 0}, kSize).isEmpty());
    // A folder named like a program must give an empty picture and return rather than wait on it.
    fs::create_directory(dir_ / "folder.exe");
    EXPECT_TRUE(
        icons_.picture({IconSource::RegisteredItem, (dir_ / "folder.exe").string(), 1}, kSize)
            .isEmpty());
}

} // namespace
} // namespace vnovla
