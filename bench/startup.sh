#!/bin/sh
# Start-up to the first shown frame: the launcher against a bare Qt Widgets window, timed the
# same way in the same X server, alternating runs so both see the same machine load.
#
#   bench/startup.sh [build-folder] [runs] [profile-folder|none|items] [earlier-vnovla]
#
# Defaults: build-bench, 20 runs, the 1001-page sample profile; "none" starts with no profile;
# "items" is one page of ten real items of every kind, made here: a program, documents, desktop
# entries with theme icons, a folder, an image, a Windows .ico and .exe, an icon file setting.
# The bare window shows ten theme PNG icons and a line of Japanese text in every case, so that
# both programs load an icon theme, decode pictures and load the CJK font.
# Run under an X server (xvfb-run -a -s "-screen 0 1280x1024x24" bench/startup.sh) or with
# QT_QPA_PLATFORM=offscreen. The launcher runs with VNOVLA_EXIT_AFTER_FIRST_FRAME=1, which ends
# it after its first paint without saving. Prints the medians of the wall time from start to
# exit, of the CPU time (user + system, which a busy shared machine disturbs less), of the
# time from the start of the process to the first frame (what a user waits for: it includes
# the dynamic loader, which runs before main()), of the time from main() to the first frame, of
# the CPU time to the first frame (to 0.1 ms, where time(1) gives 10 ms) and of the
# proportional memory (PSS, from /proc/self/smaps_rollup) at the first frame, and the
# launcher's ratios to the bare window. The whole-run wall and CPU times also hold what each
# program does after its first frame and its teardown.
# An earlier build of the launcher, when given, runs in the same rounds, for before and after
# figures from one run. The launcher keeps its icon cache in a cache folder of its own here:
# the unmeasured first run fills it, so the timed runs start warm, as every start but the
# first one does.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-bench}
runs=${2:-20}
profile=${3:-$here/../tests/data/profiles/large}
launcher=$build/src/app/vnovla
minimal=$build/bench/minimal_qt_window
earlier=${4:-}

work=$(mktemp -d)
# A desktop session's runtime folder is a memory file system (/run/user/UID), where the
# single-copy lock and the request socket live; /dev/shm stands in for it.
runtime=$(mktemp -d /dev/shm/vnovla-bench.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$runtime"' EXIT
home=$work/home
mkdir "$home"
chmod 700 "$runtime"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$runtime"
items=$work/items
mkdir -p "$items/Folder"
theme=/usr/share/icons/Adwaita/32x32
if [ "$profile" = items ]; then
    "$here/make_items_profile.sh" "$home" "$items"
elif [ "$profile" != none ]; then
    cp "$profile"/*.ini "$home/"
fi
set -- "$theme/mimetypes/application-x-executable.png" "$theme/mimetypes/text-x-generic.png" \
    "$theme/places/folder.png" "$theme/mimetypes/image-x-generic.png" \
    "$theme/mimetypes/text-html.png" "$theme/mimetypes/x-office-document.png" \
    "$theme/mimetypes/application-x-generic.png" "$theme/mimetypes/text-x-script.png" \
    "$theme/mimetypes/package-x-generic.png" "$theme/mimetypes/x-office-calendar.png"
(cd "$home" && md5sum ./* 2>/dev/null) >"$work/sums.before" || true

now_us() { echo $(($(date +%s%N) / 1000)); }

# time_run <name> <command...>: appends wall µs, main()-to-first-frame ms, CPU ms, PSS kB and
# the thread count at the first frame.
time_run() {
    name=$1
    shift
    start=$(now_us)
    VNOVLA_BENCH_SPAWNED_NS=$(date +%s%N) \
        /usr/bin/time -f 'cpu %U %S' -o "$work/last" "$@" 2>"$work/err" >/dev/null
    end=$(now_us)
    echo $((end - start)) >>"$work/$name.wall"
    inner=$(sed -n 's/^first frame after \([0-9]*\) ms$/\1/p' "$work/err")
    echo "${inner:-NaN}" >>"$work/$name.inner"
    spawn=$(sed -n 's/^spawn to first frame \([0-9.]*\) ms$/\1/p' "$work/err")
    echo "${spawn:-NaN}" >>"$work/$name.spawn"
    pss=$(sed -n 's/^pss \([0-9]*\) kB, threads.*$/\1/p' "$work/err")
    echo "${pss:-NaN}" >>"$work/$name.pss"
    sed -n 's/^pss .*, threads \([0-9]*\)$/\1/p' "$work/err" >"$work/$name.threads"
    firstcpu=$(sed -n 's/^cpu to first frame \([0-9.]*\) ms$/\1/p' "$work/err")
    echo "${firstcpu:-NaN}" >>"$work/$name.firstcpu"
    awk '/^cpu/ { printf "%d\n", ($2 + $3) * 1000 }' "$work/last" >>"$work/$name.cpu"
}

median() {
    sort -n "$1" | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Both programs run with the same environment and are started the same way; the bare window
# ignores the launcher's variables.
export VNOVLA_HOME="$home" VNOVLA_EXIT_AFTER_FIRST_FRAME=1
# One unmeasured run each warms the file cache and the font cache.
"$launcher" >/dev/null 2>&1 || true
if [ -n "$earlier" ]; then
    "$earlier" >/dev/null 2>&1 || true
fi
"$minimal" "$@" >/dev/null 2>&1 || true

i=0
while [ "$i" -lt "$runs" ]; do
    time_run minimal "$minimal" "$@"
    time_run vnovla "$launcher"
    if [ -n "$earlier" ]; then
        time_run earlier "$earlier"
    fi
    i=$((i + 1))
done

report() {
    printf '%-18s median wall %4.0f ms, CPU %4.0f ms, start to first frame %s ms (main() to it %s ms), CPU to first frame %s ms, PSS %.1f MiB, %s threads\n' \
        "$1:" "$(median "$work/$2.wall" | awk '{ print $1 / 1000 }')" "$(median "$work/$2.cpu")" \
        "$(median "$work/$2.spawn")" "$(median "$work/$2.inner")" "$(median "$work/$2.firstcpu")" \
        "$(median "$work/$2.pss" | awk '{ print $1 / 1024 }')" "$(cat "$work/$2.threads")"
}
echo "runs: $runs each, profile: $profile, platform: ${QT_QPA_PLATFORM:-xcb on ${DISPLAY:-?}}"
report "minimal Qt window" minimal
report vnovla vnovla
[ -z "$earlier" ] || report "earlier vnovla" earlier
for name in vnovla ${earlier:+earlier}; do
    for kind in wall cpu spawn inner firstcpu pss; do
        awk -v v="$(median "$work/$name.$kind")" -v m="$(median "$work/minimal.$kind")" \
            -v k="$kind" -v n="$name" \
            'BEGIN { if (m > 0) printf "ratio %s / minimal (%s): %.2f\n", n, k, v / m }'
    done
done

(cd "$home" && md5sum ./* 2>/dev/null) | cmp -s - "$work/sums.before" ||
    echo "WARNING: the launcher changed its program folder" >&2
