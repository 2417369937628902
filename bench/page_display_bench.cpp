// The launcher's side of drawing a page on the largest profile it allows (1001 pages, every
// slot registered): ShowPage reads the page's 41 values and builds the page face that the
// window then draws. Icon extraction and painting are the window's and are not timed here.
//
// Goal: < 100 µs median per ShowPage.

#include "fakes/fake_clock.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_launcher_view.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_shell.h"
#include "launcher/launcher_screen.h"
#include "pages/page_face.h"
#include "profile/profile_store.h"
#include "settings/options.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace vnovla;

// A profile of `pages` pages with every slot registered, titled and given a tooltip and an
// icon file, as the Windows INI profile format writes them (CRLF, ASCII here).
void writeFullProfile(const std::filesystem::path& dir, int pages)
{
    std::string main = "[Window]\r\nPage=" + std::to_string(pages - 1) + "\r\n[Title]\r\n";
    for (int page = 0; page < pages; ++page)
        main += std::to_string(page) + "=Page " + std::to_string(page) + "\r\n";
    std::string icons = "[IconPath]\r\n";
    for (const char* section : {"Path", "PopUp"}) {
        main += std::string("[") + section + "]\r\n";
        for (int page = 0; page < pages; ++page) {
            for (int slot = 0; slot < 10; ++slot) {
                const std::string key = pages::entryKey(page, slot);
                main += key + "=/usr/bin/program-" + key + "\r\n";
                if (section[0] == 'P' && section[1] == 'a')
                    icons += key + "=/usr/share/pixmaps/icon-" + key + ".png\r\n";
            }
        }
    }
    test::writeBytes(dir / "Vnovla.ini", main);
    test::writeBytes(dir / "icon.ini", icons);
}

// A launcher on a fresh copy of the large sample profile, or on a full profile of the given
// number of pages, started as at program start.
class LargeProfileLauncher
{
public:
    explicit LargeProfileLauncher(int pages = 0)
    {
        const std::filesystem::path source = VNOVLA_TEST_DATA_DIR "/profiles/large";
        if (pages > 0)
            writeFullProfile(dir_.path(), pages);
        else
            for (const char* name : {"Vnovla.ini", "icon.ini"})
                std::filesystem::copy_file(source / name, dir_ / name);
        settings::LoadSettings(store_, options_, {0, settings::readWindowSettings(store_).page});
        screen_.Form_Load();
    }
    pages::PageCursor& cursor() { return screen_.cursor(); }
    const test::FakeLauncherView& view() const { return view_; }

private:
    test::TempDir dir_;
    profile::ProfileStore store_{dir_.path()};
    settings::Options options_;
    test::FakeLauncherView view_;
    test::FakeShell shell_;
    test::FakeDialogs dialogs_;
    test::FakeClock clock_;
    test::FakeScreenGeometry screens_;
    test::FakeRecentDocuments recent_;
    launcher::LauncherScreen screen_{
        store_, options_, launcher::LauncherViews{view_},
        pages::LauncherServices{shell_, dialogs_, clock_, screens_, recent_}};
};

// The same page drawn again, as after an edit of one of its buttons.
void showPageAgain(benchmark::State& state)
{
    LargeProfileLauncher launcher;
    launcher.cursor().ScrNo_Change(500);
    if (launcher.cursor().currentPage() != 500)
        state.SkipWithError("the sample profile does not reach page 500");
    for (auto _ : state)
        launcher.cursor().ShowPage();
    benchmark::DoNotOptimize(launcher.view().lastFace);
}
BENCHMARK(showPageAgain)->Repetitions(10)->ReportAggregatesOnly(true);

// Paging through the profile with the scroll bar: a different page every time.
void scrollThroughPages(benchmark::State& state)
{
    LargeProfileLauncher launcher;
    int page = 0;
    for (auto _ : state) {
        launcher.cursor().ScrNo_Change(page);
        page = (page + 37) % 1001;
    }
    benchmark::DoNotOptimize(launcher.view().lastFace);
}
BENCHMARK(scrollThroughPages)->Repetitions(10)->ReportAggregatesOnly(true);

// The same paging on full profiles of 1, 10, 100 and 1001 pages: the time of a page switch
// must not grow with the size of the profile (bench/page_switch_plot.sh draws it).
void scrollThroughProfileSizes(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    LargeProfileLauncher launcher(pages);
    int page = 0;
    for (auto _ : state) {
        launcher.cursor().ScrNo_Change(page);
        page = (page + 37) % pages;
    }
    benchmark::DoNotOptimize(launcher.view().lastFace);
}
BENCHMARK(scrollThroughProfileSizes)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1001)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
