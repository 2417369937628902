#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace vnovla::ui {

// For start-up benchmarks: installed on a window, ends the event loop after the window's first
// paint and prints on standard error the milliseconds since `sinceStart` began, the proportional
// memory (PSS), the number of threads and the CPU time used at that moment. The quit is queued so
// that the paint finishes and reaches the screen before the loop stops.
// main() begins after the dynamic loader has mapped and linked every library, which is part of
// any program's start: a benchmark that puts its own clock reading (CLOCK_REALTIME in
// nanoseconds) in VNOVLA_BENCH_SPAWNED_NS just before it starts the program also gets the time
// from there to the first frame.
class FirstPaintExit : public QObject
{
public:
    explicit FirstPaintExit(const QElapsedTimer& sinceStart) : sinceStart_(sinceStart) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, [this] {
                std::fprintf(stderr, "first frame after %lld ms\n",
                             static_cast<long long>(sinceStart_.elapsed()));
                std::fprintf(stderr, "pss %ld kB, threads %ld\n", pssKilobytes(), threadCount());
                std::fprintf(stderr, "cpu to first frame %.1f ms\n", cpuMilliseconds());
                if (const double sinceSpawn = millisecondsSinceSpawn(); sinceSpawn >= 0)
                    std::fprintf(stderr, "spawn to first frame %.1f ms\n", sinceSpawn);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // User and system time of all threads so far, finer than the 10 ms that time(1) reports.
    static double cpuMilliseconds()
    {
        timespec used{};
        if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0)
            return -1;
        return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
    }

    static double millisecondsSinceSpawn()
    {
        const char* spawned = std::getenv("VNOVLA_BENCH_SPAWNED_NS");
        timespec now{};
        if (spawned == nullptr || clock_gettime(CLOCK_REALTIME, &now) != 0)
            return -1;
        const long long nowNs = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
        return static_cast<double>(nowNs - std::atoll(spawned)) / 1e6;
    }

    static long pssKilobytes()
    {
        std::ifstream rollup("/proc/self/smaps_rollup");
        for (std::string line; std::getline(rollup, line);)
            if (line.rfind("Pss:", 0) == 0)
                return std::stol(line.substr(4));
        return -1;
    }

    static long threadCount()
    {
        std::error_code error;
        const std::filesystem::directory_iterator tasks("/proc/self/task", error);
        return error ? -1 : static_cast<long>(std::distance(tasks, {}));
    }

    const QElapsedTimer& sinceStart_;
    bool painted_ = false;
};

} // namespace vnovla::ui
