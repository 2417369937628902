// Page-list work on the 1001-page profile, through the real window: opening the title list
// (1001 title reads and filling the list widget), the first opening of the title list and of
// the context menu in a window just started (both are built then), and deleting the last page
// (both questions answered Yes, the writes committed as one replacement of the file).
//
// Run with QT_QPA_PLATFORM=offscreen (or under an X server).

#include "fakes/fake_clock.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_shell.h"
#include "launcher/launcher_screen.h"
#include "profile/profile_store.h"
#include "settings/options.h"
#include "support/temp_dir.h"
#include "ui/launcher_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <filesystem>
#include <memory>

namespace {

namespace test = vnovla::test;

// A launcher window over a private copy of the 1001-page sample profile.
struct LargeLauncher
{
    test::TempDir dir;
    vnovla::settings::Options options;
    test::FakeClock clock;
    test::FakeShell shell{&clock};
    test::FakeDialogs dialogs;
    test::FakeScreenGeometry screens;
    test::FakeRecentDocuments recent;
    std::unique_ptr<vnovla::profile::ProfileStore> store;
    std::unique_ptr<vnovla::launcher::LauncherScreen> screen;
    std::unique_ptr<vnovla::ui::LauncherWindow> window;

    LargeLauncher()
    {
        for (const char* name : {"Vnovla.ini", "icon.ini"})
            std::filesystem::copy_file(
                std::filesystem::path(VNOVLA_TEST_DATA_DIR "/profiles/large") / name, dir / name);
        store = std::make_unique<vnovla::profile::ProfileStore>(dir.path());
        window = std::make_unique<vnovla::ui::LauncherWindow>();
        screen = std::make_unique<vnovla::launcher::LauncherScreen>(
            *store, options, window->views(),
            vnovla::pages::LauncherServices{shell, dialogs, clock, screens, recent});
        window->attach(*screen);
        window->load();
    }
};

void openTitleList(benchmark::State& state)
{
    LargeLauncher launcher;
    auto& cursor = launcher.screen->cursor();
    for (auto _ : state) {
        cursor.BtTJanp_Click(); // opens
        state.PauseTiming();
        cursor.BtTJanp_Click(); // closes
        state.ResumeTiming();
    }
}
BENCHMARK(openTitleList)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// What the user waits for at a first opening in a window just started: open is what opens it
// (and builds it where it is built at first use), then the events it leads to are handled.
template <typename Open> void firstOpening(benchmark::State& state, Open open)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto launcher = std::make_unique<LargeLauncher>();
        QApplication::processEvents();
        state.ResumeTiming();
        open(*launcher);
        QApplication::processEvents();
        state.PauseTiming();
        launcher.reset();
        state.ResumeTiming();
    }
}

void openTitleListFirstTime(benchmark::State& state)
{
    firstOpening(state, [](LargeLauncher& launcher) { launcher.screen->cursor().BtTJanp_Click(); });
}
BENCHMARK(openTitleListFirstTime)
    ->Iterations(10)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The Menu key on the window.
void popUpContextMenuFirstTime(benchmark::State& state)
{
    firstOpening(state, [](LargeLauncher& launcher) {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(launcher.window.get(), &key);
        if (auto* menu = launcher.window->findChild<QMenu*>(QStringLiteral("Mnu")))
            menu->hide();
    });
}
BENCHMARK(popUpContextMenuFirstTime)
    ->Iterations(10)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void deleteLastPage(benchmark::State& state)
{
    LargeLauncher launcher;
    auto& cursor = launcher.screen->cursor();
    for (auto _ : state) {
        launcher.dialogs.setNextAnswer(vnovla::platform::Answer::Yes);
        launcher.dialogs.setNextAnswer(vnovla::platform::Answer::Yes);
        cursor.MnuPageDel_Click();
    }
}
// Each iteration deletes one of the 1001 pages; 40 keep the profile near its full size.
BENCHMARK(deleteLastPage)
    ->Iterations(40)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
