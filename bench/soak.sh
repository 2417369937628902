#!/bin/sh
# Memory over long use: the launcher on the 1001-page sample profile switches to another page
# every second (through `vnovla --page N`, as a desktop shortcut or script would) for the given
# time; its proportional memory (PSS, /proc/PID/smaps_rollup) and resident memory are read
# every minute. Prints the table and the growth from the fifth minute to the end, when the
# caches of the first pages drawn have settled.
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/soak.sh [build-folder] [minutes]
#
# Default: build-bench, 60 minutes. PSS divides shared library pages among every process that
# maps them, so it moves when other programs start or end; anonymous memory is printed too.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-bench}
minutes=${2:-60}
launcher=$build/src/app/vnovla

work=$(mktemp -d)
pid=""
trap 'kill "$pid" 2>/dev/null && wait "$pid" || true; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
cp "$here/../tests/data/profiles/large/Vnovla.ini" "$here/../tests/data/profiles/large/icon.ini" \
    "$work/home/"
export VNOVLA_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/cache"

"$launcher" >"$work/log" 2>&1 &
pid=$!
sleep 5

field() { awk -v key="$1" '$1 == key ":" { n += $2 } END { print n }' "/proc/$pid/smaps_rollup"; }
# Anonymous memory (the heap and the like) is the launcher's own and does not move when other
# programs that share its libraries come and go, as PSS does: growth shows there first.
uss() { field Anonymous; }
echo "minute  PSS kB  RSS kB  anonymous kB"
start=$(date +%s)
page=0
next=0
while :; do
    elapsed=$(($(date +%s) - start))
    if [ "$elapsed" -ge $((next * 60)) ]; then
        printf '%6d  %6d  %6d  %12d\n' "$next" "$(field Pss)" "$(field Rss)" "$(uss)"
        [ "$next" -ne 5 ] || { first_pss=$(field Pss); first_uss=$(uss); }
        last_pss=$(field Pss)
        last_uss=$(uss)
        [ "$next" -lt "$minutes" ] || break
        next=$((next + 1))
    fi
    # Pages far apart, so that every page is shown in the course of the run.
    page=$(((page + 37) % 1001))
    "$launcher" --page "$page" >/dev/null 2>&1 || true
    kill -0 "$pid" || { echo "the launcher ended" >&2; exit 1; }
    sleep 1
done
[ "$minutes" -lt 5 ] ||
    echo "growth from minute 5 to minute $minutes: PSS $((last_pss - first_pss)) kB, anonymous $((last_uss - first_uss)) kB"
