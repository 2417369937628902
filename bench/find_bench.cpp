// Finding a button by typing, over the largest profile the launcher allows (1001 pages, every
// slot registered with a path and a Japanese or Latin tooltip): what the find pop-up's presenter
// does for one keystroke, with the index built, and for the first keystroke after another
// program changed the file (the file read again and the index built again). The list's drawing
// is the window's and is not timed here.
//
// Goals: < 1 ms per keystroke; < 20 ms for the first search after the file changed.
// Compare with profile_bench's firstReadAfterChange of the same run: the file's own reading.

#include "find/find_presenter.h"
#include "profile/profile_store.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace vnovla;

class SilentFindView : public find::FindView
{
public:
    void openFind() override {}
    void showMatches(int count) override { shown = count; }
    void closeFind() override {}
    int shown = 0;
};

class NoActions : public find::FoundButtonActions
{
public:
    void startFound(int, int) override {}
    void showFound(int, int) override {}
    void findClosed() override {}
};

// The find pop-up over a fresh copy of the large sample profile, opened.
class LargeProfileFind
{
public:
    LargeProfileFind()
    {
        const std::filesystem::path source = VNOVLA_TEST_DATA_DIR "/profiles/large";
        for (const char* name : {"Vnovla.ini", "icon.ini"})
            std::filesystem::copy_file(source / name, dir_ / name);
        presenter_.open();
    }
    find::FindPresenter& presenter() { return presenter_; }
    const std::filesystem::path& folder() const { return dir_.path(); }
    int shown() const { return view_.shown; }

private:
    test::TempDir dir_;
    profile::ProfileStore store_{dir_.path()};
    SilentFindView view_;
    NoActions actions_;
    find::FindPresenter presenter_{store_, view_, actions_};
};

// What a user types, keystroke by keystroke: half-width katakana for a katakana tooltip, a
// program's name, a number that is part of many tooltips, hiragana for katakana.
const std::array<const char*, 16> kKeystrokes = {
    "ﾀﾞ", "ﾀﾞｳ", "ﾀﾞｳﾝ", "ﾀﾞｳﾝﾛｰﾄﾞ", "g",  "gi",   "gim",    "gimp",
    "1",  "12",  "123",  "1234",     "つ", "つー", "つーる", "つーる5",
};

// One keystroke with the index built: the file is checked (one stat) and the index searched.
void keystroke(benchmark::State& state)
{
    LargeProfileFind find;
    find.presenter().TxtFind_Change("warm");
    std::size_t next = 0;
    for (auto _ : state) {
        find.presenter().TxtFind_Change(kKeystrokes[next]);
        next = (next + 1) % kKeystrokes.size();
    }
    benchmark::DoNotOptimize(find.shown());
}
BENCHMARK(keystroke)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A keystroke that does not type on (a deleted letter, a new word): every button is looked at.
void keystrokeOverEveryButton(benchmark::State& state)
{
    LargeProfileFind find;
    find.presenter().TxtFind_Change("warm");
    const std::array<const char*, 4> queries = {"ﾀﾞｳﾝ", "gimp", "12", "つーる"};
    std::size_t next = 0;
    for (auto _ : state) {
        find.presenter().TxtFind_Change(queries[next]);
        next = (next + 1) % queries.size();
    }
    benchmark::DoNotOptimize(find.shown());
}
BENCHMARK(keystrokeOverEveryButton)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The first search of all (the pop-up's first use in a session): the file read and every
// text folded.
void firstSearchOfAll(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto find = std::make_unique<LargeProfileFind>();
        state.ResumeTiming();
        find->presenter().TxtFind_Change("ｿﾌﾄ");
        state.PauseTiming();
        find.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(firstSearchOfAll)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The first keystroke after the file changed: another program rewrote it (not timed), so the
// file is read and the index built again before the search.
void firstSearchAfterTheFileChanged(benchmark::State& state)
{
    LargeProfileFind find;
    const std::filesystem::path file = find.folder() / "Vnovla.ini";
    const std::string bytes = test::readBytes(file);
    int version = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A change of size as well as of time, so the change is seen whatever the clock's grain.
        test::writeBytes(file, bytes + std::string(static_cast<std::size_t>(++version % 2), '\n'));
        state.ResumeTiming();
        find.presenter().TxtFind_Change("ｿﾌﾄ");
    }
    benchmark::DoNotOptimize(find.shown());
}
BENCHMARK(firstSearchAfterTheFileChanged)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
