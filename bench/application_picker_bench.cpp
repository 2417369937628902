// Opening the application picker over 300 installed applications: GIO's list of desktop
// entries read, sorted and folded for matching, the dialog shown and its first screen of rows
// drawn with their icons (only the rows in view make an icon). The first opening in a program
// also reads every desktop entry; later ones take GIO's list as it keeps it.
//
// Goal: < 100 ms to the drawn picker. Run with QT_QPA_PLATFORM=offscreen (or under an X server).

#include "platform/linux/gio_applications.h"
#include "platform/linux/gio_icons.h"
#include "support/bytes.h"
#include "support/temp_dir.h"
#include "ui/application_picker_dialog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace vnovla;

// 300 entries of the kinds a desktop holds, named in Japanese and Latin letters, with
// themed icons; a few are marked not to be displayed.
void writeEntries(const std::filesystem::path& folder)
{
    const std::array<const char*, 4> icons = {"accessories-text-editor", "utilities-terminal",
                                              "system-file-manager", "image-x-generic"};
    std::filesystem::create_directories(folder);
    for (int entry = 0; entry < 300; ++entry) {
        const std::string number = std::to_string(entry);
        test::writeBytes(folder / ("vnovla-bench-" + number + ".desktop"),
                         "[Desktop Entry]\nType=Application\nName=Application " + number +
                             "\nName[ja]=アプリ" + number + "\nExec=true %f\nIcon=" +
                             icons[static_cast<std::size_t>(entry) % icons.size()] +
                             (entry % 50 == 0 ? "\nNoDisplay=true\n" : "\n"));
    }
}

void openPicker(platform::Applications& applications, platform::Icons& icons)
{
    ui::ApplicationPickerDialog picker(applications, &icons);
    picker.show();
    // Lays out and paints the first screen of rows, which asks for their icons.
    picker.grab();
    benchmark::DoNotOptimize(picker.findChild<QListView*>()->model()->rowCount());
}

// The first opening in the program: GIO reads the 300 entries.
void firstOpening(benchmark::State& state)
{
    platform::linux_desktop::GioApplications applications;
    platform::linux_desktop::GioIcons icons;
    for (auto _ : state)
        openPicker(applications, icons);
}
BENCHMARK(firstOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every later opening.
void openingAgain(benchmark::State& state)
{
    platform::linux_desktop::GioApplications applications;
    platform::linux_desktop::GioIcons icons;
    for (auto _ : state)
        openPicker(applications, icons);
}
BENCHMARK(openingAgain)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // GLib reads the data folders once: the entries must be there before its first use.
    const test::TempDir data;
    writeEntries(data.path() / "applications");
    setenv("XDG_DATA_DIRS", data.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (data.path() / "home").c_str(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
