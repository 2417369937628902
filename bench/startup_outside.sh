#!/bin/sh
# Start-up as the user sees it, measured from outside the programs by bench/startup_probe (an
# X client that starts a program, sees its window mapped and follows its drawing through the
# Damage extension until the window has been quiet for 500 ms): the launcher with ten real
# items against a bare Qt Widgets window that shows the same ten icons and line of Japanese
# text, runs alternated so that both see the same machine load.
#
#   bench/startup_outside.sh [build-folder] [runs] [earlier-vnovla]
#
# Needs an X server with the Damage extension (Xvfb has it), best with a window manager:
#   xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'openbox & sleep 1; bench/startup_outside.sh'
# Prints the medians of: start to window mapped, start to the last paint before the quiet
# ("complete"), the number of separate paints, CPU until the last paint (and its lower
# quartile), PSS, RSS, threads and shared libraries of the process tree once quiet; and the
# launcher's ratios to the bare window. The CPU row moves by about 0.05 between runs of 30;
# 100 runs are steadier.
# PSS divides each shared page among the processes that map it: another Qt program running
# meanwhile lowers both programs' PSS and raises their ratio. RSS is not moved by that.
# The profile is made in a temporary VNOVLA_HOME; the programs are ended by their process id.
# An earlier build of the launcher, when given, runs in the same rounds.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-bench}" && pwd)
runs=${2:-8}
earlier=${3:-}
probe=$build/bench/startup_probe
launcher=$build/src/app/vnovla
minimal=$build/bench/minimal_qt_window

work=$(mktemp -d)
runtime=$(mktemp -d /dev/shm/vnovla-bench.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$runtime" VNOVLA_HOME="$work/home"
unset VNOVLA_EXIT_AFTER_FIRST_FRAME
"$here/make_items_profile.sh" "$VNOVLA_HOME" "$work/items"
theme=/usr/share/icons/Adwaita/32x32
set -- "$theme/mimetypes/application-x-executable.png" "$theme/mimetypes/text-x-generic.png" \
    "$theme/places/folder.png" "$theme/mimetypes/image-x-generic.png" \
    "$theme/mimetypes/text-html.png" "$theme/mimetypes/x-office-document.png" \
    "$theme/mimetypes/application-x-generic.png" "$theme/mimetypes/text-x-script.png" \
    "$theme/mimetypes/package-x-generic.png" "$theme/mimetypes/x-office-calendar.png"

# One unmeasured run each warms the file and font caches and fills the launcher's icon cache.
"$probe" "$minimal" "$@" >/dev/null
"$probe" "$launcher" >/dev/null
[ -z "$earlier" ] || "$probe" "$earlier" >/dev/null

i=0
while [ "$i" -lt "$runs" ]; do
    "$probe" "$minimal" "$@" >>"$work/minimal"
    "$probe" "$launcher" >>"$work/vnovla"
    [ -z "$earlier" ] || "$probe" "$earlier" >>"$work/earlier"
    i=$((i + 1))
done

# quantile <file> <field name> <fraction>: the number after the name on each line, the value
# that fraction of the runs stay under (between two runs, in proportion); 0.5 is the median.
quantile() {
    awk -v key="$2" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }' "$1" | sort -n |
        awk -v q="$3" '{ v[NR] = $1 }
            END { p = 1 + (NR - 1) * q; i = int(p); print (i < NR) ? v[i] + (p - i) * (v[i + 1] - v[i]) : v[i] }'
}

echo "runs: $runs each, alternated; load average $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores"
names="minimal vnovla${earlier:+ earlier}"
printf '%-28s' ""
for name in $names; do printf '%14s' "$name"; done
for name in $names; do [ "$name" = minimal ] || printf '%16s' "$name/minimal"; done
printf '\n'
# Medians, and the CPU time's lower quartile too: what another process on the machine does (the
# X server drawing, a neighbour on the same core) only ever adds CPU time, by a different amount
# in each run, so the faster runs show a program's own work with less of that noise.
for row in "mapped ms" "complete ms" "paints" "cpu ms" "cpu ms, lower quartile" "pss kB" \
    "rss kB" "threads" "libraries"; do
    key=${row%% *}
    q=0.5
    case $row in *quartile) q=0.25 ;; esac
    printf '%-28s' "$row"
    for name in $names; do printf '%14s' "$(quantile "$work/$name" "$key" "$q")"; done
    for name in $names; do
        [ "$name" = minimal ] && continue
        awk -v v="$(quantile "$work/$name" "$key" "$q")" -v m="$(quantile "$work/minimal" "$key" "$q")" \
            'BEGIN { if (m > 0) printf "%16.2f", v / m; else printf "%16s", "-" }'
    done
    printf '\n'
done
