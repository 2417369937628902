// Drawing a page whose ten buttons hold Windows paths (a profile written on Windows, its files
// in a Wine prefix) beside a page of ten Linux paths to the same files: what resolving the
// drive letters and the letter case adds to a page draw.
//
// Goal: the Windows page drawn again (warm) under 2x the Linux page.

#include "pages/page_face.h"
#include "profile/profile_store.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace vnovla;
namespace fs = std::filesystem;

// The ten files, as Windows names them; on disk their folders are in Wine's letter case.
constexpr const char* kFiles[] = {
    "Program Files/エディタ/editor.exe",
    "My Documents/予定表.txt",
    "Work/memo.txt",
    "Tools/app.EXE",
    "Tools/makefile",
    "windows/notepad.exe",
    "users/Desk/link.lnk",
    "My Documents/a.doc",
    "My Documents/b.xls",
    "Program Files/tool/tool.exe",
};

std::string windowsSpelling(std::string file, bool otherCase)
{
    for (char& character : file) {
        if (character == '/')
            character = '\\';
        else if (otherCase && character >= 'a' && character <= 'z')
            character = static_cast<char>(character - 'a' + 'A');
    }
    return "C:\\" + file;
}

// A home with a Wine prefix holding the files, and a profile whose page 0 names them by
// their Linux paths, page 1 by Windows paths in the case on disk, page 2 in other case.
class WindowsProfile
{
public:
    WindowsProfile()
    {
        const fs::path prefix = dir_ / ".wine";
        fs::create_directories(prefix / "dosdevices");
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        std::string settings = "[Path]\r\n";
        int slot = 0;
        for (const char* file : kFiles) {
            const fs::path path = prefix / "drive_c" / file;
            fs::create_directories(path.parent_path());
            test::writeBytes(path, "x");
            settings += "0" + std::to_string(slot) + "=" + path.string() + "\r\n";
            settings += "1" + std::to_string(slot) + "=" + windowsSpelling(file, false) + "\r\n";
            settings += "2" + std::to_string(slot) + "=" + windowsSpelling(file, true) + "\r\n";
            ++slot;
        }
        test::writeBytes(dir_ / "Vnovla.ini", settings);
        ::setenv("WINEPREFIX", prefix.c_str(), 1);
        store_ = std::make_unique<profile::ProfileStore>(dir_.path());
    }
    ~WindowsProfile() { ::unsetenv("WINEPREFIX"); }

    profile::ProfileStore& store() { return *store_; }

private:
    test::TempDir dir_;
    std::unique_ptr<profile::ProfileStore> store_;
};

void drawPage(benchmark::State& state, int page)
{
    WindowsProfile profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages::readPageFace(profile.store(), page));
}

void linuxPage(benchmark::State& state)
{
    drawPage(state, 0);
}
BENCHMARK(linuxPage)->Repetitions(10)->ReportAggregatesOnly(true);

void windowsPageWarm(benchmark::State& state)
{
    drawPage(state, 1);
}
BENCHMARK(windowsPageWarm)->Repetitions(10)->ReportAggregatesOnly(true);

// Every name in other letter case: each folder on the way is listed.
void windowsPageOtherCase(benchmark::State& state)
{
    drawPage(state, 2);
}
BENCHMARK(windowsPageOtherCase)->Repetitions(10)->ReportAggregatesOnly(true);

// The first draw of a profile whose files were never looked at: a new prefix every time.
void windowsPageCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto profile = std::make_unique<WindowsProfile>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(pages::readPageFace(profile->store(), 1));
        state.PauseTiming();
        profile.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(windowsPageCold)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

void linuxPageCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto profile = std::make_unique<WindowsProfile>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(pages::readPageFace(profile->store(), 0));
        state.PauseTiming();
        profile.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(linuxPageCold)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
