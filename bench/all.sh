#!/bin/sh
# Every benchmark of the project, one after another in one run on one machine, for
# docs/performance.md. Needs an X server with a window manager for the window benchmarks:
#
#   cmake --preset bench && cmake --build --preset bench
#   xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'openbox & sleep 1; bench/all.sh'
#
# bench/all.sh [--update-docs] [build-folder] [soak-minutes]: the hour-long memory run
# (bench/soak.sh) runs only when soak-minutes is given. Google Benchmark programs print the
# medians of their repetitions; the scripts print their own medians and ratios. What the run
# draws (the page-switch plot) goes into the build folder; --update-docs also copies it over
# the one in docs/, for a run the performance notes are to show.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
update_docs=
if [ "${1:-}" = --update-docs ]; then
    update_docs=yes
    shift
fi
build=${1:-$here/../build-bench}
soak=${2:-}

section() { printf '\n== %s\n' "$*"; }

section "machine"
echo "$(nproc) cores, $(uname -r), $(date -u '+%Y-%m-%d %H:%M UTC')"

for program in profile_bench page_display_bench page_list_bench page_icons_bench move_bench find_bench \
    application_picker_bench \
    icons_bench windows_paths_bench; do
    section "$program"
    # The medians where a benchmark repeats itself, else its one line.
    "$build/bench/$program" --benchmark_format=console 2>/dev/null |
        awk '/ (ns|us|ms) / { rows[++n] = $0; if (/_median/) medians = 1 }
             END { for (i = 1; i <= n; ++i)
                       if (!medians || rows[i] ~ /_median/) print rows[i] }' || true
done

section "page switch against profile size (bench/page_switch_plot.sh)"
"$here/page_switch_plot.sh" "$build" "$build/page-switch.svg"
if [ -n "$update_docs" ]; then
    cp "$build/page-switch.svg" "$here/../docs/page-switch.svg"
    echo "copied to docs/page-switch.svg"
fi

section "start-up seen from outside, ten items (bench/startup_outside.sh build 30)"
"$here/startup_outside.sh" "$build" 30
section "start-up, ten items of every kind (bench/startup.sh build 15 items)"
"$here/startup.sh" "$build" 15 items
section "start-up, no profile (bench/startup.sh build 15 none)"
"$here/startup.sh" "$build" 15 none

section "idle ticks against a bare window (bench/idle_ticks.sh build 60)"
"$here/idle_ticks.sh" "$build" 60
section "idle, disk and CPU (bench/idle.sh build 60)"
"$here/idle.sh" "$build" 60

section "--raise (bench/raise.sh build 30)"
"$here/raise.sh" "$build" 30

if [ -n "$soak" ]; then
    section "memory over $soak minutes, a page switch a second (bench/soak.sh)"
    "$here/soak.sh" "$build" "$soak"
fi
