#!/bin/sh
# Lists the window program's functions that a start runs up to its first frame, for the link
# of a release build to put them together (src/app/startup_functions.txt; see CMakeLists.txt).
# Run it again when start-up code has moved: names that are gone are skipped at the link, new
# ones are merely linked where they fall.
#
#   bench/startup_functions.sh [build-folder]
#
# Needs valgrind and an X server, best with a window manager:
#   xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'openbox & sleep 1; bench/startup_functions.sh'
# The start is the benchmarks' one: ten real items, their pictures in the icon cache.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-bench}" && pwd)
list=$(cd "$here/.." && pwd)/src/app/startup_functions.txt
work=$(mktemp -d)
runtime=$(mktemp -d /dev/shm/vnovla-order.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$runtime" VNOVLA_HOME="$work/home"
export VNOVLA_EXIT_AFTER_FIRST_FRAME=1
"$here/make_items_profile.sh" "$VNOVLA_HOME" "$work/items"
# The first start fills the icon cache, as a user's second start finds it.
"$build/src/app/vnovla-window" >/dev/null 2>&1
valgrind --tool=callgrind --demangle=no --compress-strings=no --callgrind-out-file="$work/calls" \
    "$build/src/app/vnovla-window" >/dev/null 2>&1
# Every function of the program itself that ran, once, in the order callgrind first names it.
awk '/^ob=/ { ours = ($0 ~ /\/vnovla-window$/) }
     /^fn=/ && ours { name = substr($0, 4); if (name !~ /^0x/ && !seen[name]++) print name }' \
    "$work/calls" >"$list"
echo "$(wc -l <"$list") functions in $list"
