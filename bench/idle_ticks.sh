#!/bin/sh
# Idle cost of the launcher's timed parts (gauges, alarm check, title clock) against a bare Qt
# Widgets window that rewrites the same title clock once a second. Three programs run side by
# side in one X server over the same period, so they see the same machine load:
#   - the launcher with the title clock off,
#   - the launcher with the title clock on,
#   - the bare window with its clock (bench/clock_qt_window),
#   - the bare window whose timer wakes it every second and does nothing (--no-clock): the
#     floor of a 1 Hz tick on this machine, which the absolute goals below cannot go under.
# For each: CPU time over the period, its share of one core, and wake-ups per second, both
# from /proc/PID/task/*/schedstat summed over the threads (the first field is the time run on
# a processor in nanoseconds, the third the number of times a thread was put on one).
# Goals: clock off under 0.05 % of one core and at most 2 wake-ups a second; clock on within
# 1.2 times the bare window.
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/idle_ticks.sh [build-folder] [seconds] [rounds]
#
# Default: build-bench, three rounds of 60 s one after the other, on copies of the 1001-page
# sample profile. A program idles on a few tens of milliseconds a minute, so one round moves
# by a tenth from one run to the next; the ratios are given for each round and as the median.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-bench}
seconds=${2:-60}
rounds=${3:-3}

work=$(mktemp -d)
pids=""
# The launchers save their settings as they end: wait for that before removing their folders.
trap 'for p in $pids; do kill "$p" 2>/dev/null || true; done; for p in $pids; do wait "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT

profile() { # folder, Time value
    mkdir -p "$1"
    cp "$here/../tests/data/profiles/large/icon.ini" "$1/"
    sed "s/^Time=.*/Time=$2/" "$here/../tests/data/profiles/large/Vnovla.ini" >"$1/Vnovla.ini"
}
profile "$work/off" False
profile "$work/on" True

VNOVLA_HOME=$work/off "$build/src/app/vnovla" >/dev/null 2>&1 &
off=$!
VNOVLA_HOME=$work/on "$build/src/app/vnovla" >/dev/null 2>&1 &
on=$!
"$build/bench/clock_qt_window" >/dev/null 2>&1 &
reference=$!
"$build/bench/clock_qt_window" --no-clock >/dev/null 2>&1 &
floor=$!
pids="$off $on $reference $floor"
# Let start-up finish: windows shown, pages drawn, fonts and icons loaded.
sleep 5

cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%d", n / 1000 }'; }
runs() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $3 } END { print n }'; }

# One line per program and round: its CPU time in µs and its wake-ups over the round.
round=1
while [ "$round" -le "$rounds" ]; do
    for p in $pids; do
        eval "cpu0_$p=\$(cpu $p) runs0_$p=\$(runs $p)"
    done
    sleep "$seconds"
    for p in $pids; do
        eval "echo \"$round $p \$(($(cpu $p) - cpu0_$p)) \$(($(runs $p) - runs0_$p))\"" >>"$work/rounds"
    done
    round=$((round + 1))
done

# report label pid: each round, then the medians of the rounds.
report() {
    awk -v label="$1" -v pid="$2" -v s="$seconds" '$2 == pid {
        t[++n] = $3; w[n] = $4
        printf "  %-26s round %d: CPU %8.4f s = %7.4f %% of one core, %6.2f wake-ups/s\n",
               label, $1, $3 / 1e6, 100 * $3 / 1e6 / s, $4 / s }' "$work/rounds"
}
# ratio label numerator-pid denominator-pid: per round, and the median of the rounds.
ratio() {
    awk -v label="$1" -v a="$2" -v b="$3" '
        $2 == a { x[$1] = $3 } $2 == b { y[$1] = $3 }
        END {
            n = 0
            for (r in x) if (y[r] > 0) { v[++n] = x[r] / y[r]; line = line sprintf(" %.2f", v[n]) }
            for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
            m = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            printf "  %s: median %.2f (rounds:%s)\n", label, m, line }' "$work/rounds"
}
echo "idle, $rounds rounds of $seconds s:"
report "launcher, clock off" "$off"
report "launcher, clock on" "$on"
report "bare Qt window, clock on" "$reference"
report "bare Qt window, empty tick" "$floor"
ratio "clock on: launcher / bare window CPU" "$on" "$reference"
ratio "clock off: launcher / empty tick CPU" "$off" "$floor"
