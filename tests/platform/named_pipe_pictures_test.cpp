// Named pipes called like pictures, desktop entries or programs, registered on buttons and
// typed as icon files: every window that draws a button picture (the page, the editor's
// preview, the copy/move dialog's images) draws through the real desktop icon service and
// its cache without ever waiting on a pipe. The tray draws only the program's own picture.

#include "ui/launcher_window_fixture.h"

#include "editor/editor_presenter.h"
#include "move/move_presenter.h"
#include "pages/icon_cache.h"
#include "platform/linux/gio_icons.h"
#include "ui/editor_dialog.h"
#include "ui/launch_button.h"
#include "ui/move_dialog.h"

#include <QLabel>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vnovla {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// GIO reads the desktop's default applications on first use: from folders of the test's own.
[[maybe_unused]] const bool isolatedDesktop = [] {
    static test::TempDir home;
    fs::create_directories(home / "data/applications");
    fs::create_directories(home / "config");
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    return true;
}();

// One pipe per slot of a page; "pipe" carries the execute bit, as a program would.
const std::vector<std::string> kPipeNames{"x.desktop", "pipe.png", "pipe.svg", "pipe.desktop",
                                          "pipe.ico",  "pipe.exe", "pipe.jpg", "pipe.xpm",
                                          "pipe.bmp",  "pipe"};

enum class Surface {
    Page,
    EditorPreview,
    MoveImages,
};

std::string surfaceName(const ::testing::TestParamInfo<Surface>& info)
{
    switch (info.param) {
    case Surface::Page:
        return "Page";
    case Surface::EditorPreview:
        return "EditorPreview";
    case Surface::MoveImages:
        return "MoveImages";
    }
    return "Unknown";
}

class NamedPipePicturesTest : public test::LauncherWindowTest,
                              public ::testing::WithParamInterface<Surface>
{
protected:
    // Page 0 registers the pipes themselves, page 1 names them as icon files, page 2 asks for
    // their icon 1 and holds a desktop entry whose Icon= is a pipe.
    void SetUp() override
    {
        for (const std::string& name : kPipeNames) {
            pipes.push_back(dir / name);
            ASSERT_EQ(::mkfifo(pipes.back().c_str(), name == "pipe" ? 0700 : 0600), 0);
        }
        pipes.push_back(dir / "entry-icon.png");
        ASSERT_EQ(::mkfifo(pipes.back().c_str(), 0600), 0);
        test::writeBytes(dir / "entry.desktop", "[Desktop Entry]\nType=Application\nName=E\n"
                                                "Exec=true\nIcon=" +
                                                    pipes.back().string() + "\n");
        test::writeBytes(dir / "plain.txt", "text\n");

        std::string paths = "[Path]\n";
        std::string indices = "[Icon]\n";
        std::string iconFiles = "[IconPath]\n";
        for (std::size_t slot = 0; slot < kPipeNames.size(); ++slot) {
            const std::string number = std::to_string(slot);
            const std::string pipe = pipes[slot].string();
            paths += "0" + number + "=" + pipe + "\n";
            paths += "1" + number + "=" + (dir / "plain.txt").string() + "\n";
            iconFiles += "1" + number + "=" + pipe + "\n";
            indices += "1" + number + "=0\n";
            paths +=
                "2" + number + "=" + (slot == 0 ? (dir / "entry.desktop").string() : pipe) + "\n";
            indices += "2" + number + "=" + (slot == 0 ? "0" : "1") + "\n";
        }
        test::writeBytes(dir / "icon.ini", iconFiles);
        test::writeBytes(dir / "Vnovla.ini", "[Window]\nPage=2\n" + paths + indices);
        store = std::make_unique<profile::ProfileStore>(dir.path());
    }

    // Runs draw on this thread. Should it wait in open() on a pipe, a writer comes along after
    // a while, so that the open returns, the read ends and the test fails instead of hanging.
    // True when some pipe had a reader waiting.
    bool waitedOnAPipe(const std::function<void()>& draw)
    {
        std::atomic<bool> done{false};
        std::atomic<bool> waited{false};
        std::thread writer([&] {
            const auto limit = std::chrono::steady_clock::now() + 3s;
            while (!done) {
                std::this_thread::sleep_for(20ms);
                if (std::chrono::steady_clock::now() < limit)
                    continue;
                for (const fs::path& pipe : pipes) {
                    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        waited = true;
                        ::close(fd);
                    }
                }
            }
        });
        draw();
        done = true;
        writer.join();
        return waited;
    }

    platform::linux_desktop::GioIcons desktopIcons;
    pages::IconCache cache{desktopIcons};
    std::vector<fs::path> pipes;
    std::string iconFolder;
};

TEST_P(NamedPipePicturesTest, drawsWithoutWaitingOnAPipeAndShowsNoPicture)
{
    std::vector<QString> pictures; // the buttons or previews that showed a picture
    const auto draw = [&] {
        switch (GetParam()) {
        case Surface::Page: {
            build(pages::LauncherServices{shell, dialogs, clock, screens, recent});
            window->setIcons(&cache);
            window->load();
            for (const int page : {0, 1, 2}) {
                screen->cursor().ScrNo_Change(page);
                for (const ui::LaunchButton* button : window->findChildren<ui::LaunchButton*>()) {
                    if (!button->icon().isNull())
                        pictures.push_back(
                            QStringLiteral("page %1 %2").arg(page).arg(button->objectName()));
                }
            }
            break;
        }
        case Surface::EditorPreview: {
            ui::EditorDialog editor;
            editor::EditorPresenter presenter(editor, {*store, dialogs, &cache, iconFolder});
            const auto* preview = editor.findChild<QLabel*>(QStringLiteral("PicIcon"));
            ASSERT_NE(preview, nullptr);
            const auto check = [&](const QString& what) {
                if (!preview->pixmap().isNull())
                    pictures.push_back(what);
            };
            for (std::size_t slot = 0; slot < kPipeNames.size(); ++slot) {
                const auto pipe = pipes[slot].string();
                presenter.open(0, static_cast<int>(slot));
                check(QStringLiteral("registered ") + QString::fromStdString(pipe));
                presenter.Command1_Click();
                check(QStringLiteral("associated ") + QString::fromStdString(pipe));
                presenter.TIcPath_Change(pipe);
                check(QStringLiteral("icon file ") + QString::fromStdString(pipe));
            }
            presenter.TIcPath_Change((dir / "entry.desktop").string());
            check(QStringLiteral("entry.desktop"));
            break;
        }
        case Surface::MoveImages: {
            ui::MoveDialog move(&cache);
            move::MovePresenter presenter(*store, dialogs, move);
            for (const int page : {0, 1, 2}) {
                presenter.Form_Load(page, 2);
                for (const ui::LaunchButton* image : move.findChildren<ui::LaunchButton*>()) {
                    if (!image->icon().isNull())
                        pictures.push_back(
                            QStringLiteral("page %1 %2").arg(page).arg(image->objectName()));
                }
            }
            break;
        }
        }
    };
    EXPECT_FALSE(waitedOnAPipe(draw)) << "a pipe was opened for reading";
    EXPECT_TRUE(pictures.empty())
        << "a pipe gave a picture: "
        << QStringList(pictures.begin(), pictures.end()).join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, NamedPipePicturesTest,
                         ::testing::Values(Surface::Page, Surface::EditorPreview,
                                           Surface::MoveImages),
                         surfaceName);

} // namespace
} // namespace vnovla
