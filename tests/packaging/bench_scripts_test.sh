#!/usr/bin/env bash
# The benchmark scripts leave the tracked documents alone unless asked: the page-switch plot
# goes into the build folder. Run on a copy of bench/ and docs/ with a stand-in benchmark.
# Usage: bench_scripts_test.sh <source folder>
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bench" "$work/docs" "$work/build/bench"
cp "$source/bench/page_switch_plot.sh" "$work/bench/"
echo "tracked plot" >"$work/docs/page-switch.svg"
# What page_display_bench prints as CSV: name, iterations, real time, CPU time (ns).
cat >"$work/build/bench/page_display_bench" <<'STUB'
#!/bin/sh
echo 'name,iterations,real_time,cpu_time'
for pages in 1 10 100 1001; do
    echo "\"scrollThroughProfileSizes/$pages/repeats:10_median\",100,11000,10900"
done
STUB
chmod +x "$work/build/bench/page_display_bench"

failed=0
"$work/bench/page_switch_plot.sh" "$work/build" >/dev/null
[[ "$(cat "$work/docs/page-switch.svg")" == "tracked plot" ]] ||
  { echo "FAIL: page_switch_plot.sh rewrote docs/page-switch.svg"; failed=1; }
grep -q "<svg" "$work/build/page-switch.svg" ||
  { echo "FAIL: no plot in the build folder"; failed=1; }
exit $failed
