#!/usr/bin/env bash
# Installs the Debian packages the launcher needs to build, run and test.
# Usage: scripts/deps.sh [build|test|ci|bench|fuzz]...   (default: build)
# Only missing packages are installed, so a prepared machine pays nothing.
set -euo pipefail

# qt6-tools-dev and qt6-l10n-tools build the English translation (qt_add_translations); lld
# links the window program of a release build with the functions a start runs together.
build_pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools
            qt6-translations-l10n qt6-tools-dev qt6-l10n-tools libglib2.0-dev libcanberra-dev libicu-dev
            shared-mime-info adwaita-icon-theme fonts-ipafont-gothic nlohmann-json3-dev nettle-dev
            lld liblnk-dev libbfio-dev)
# The end-to-end tests run on Xvfb with openbox, driven by xdotool and read with x11-utils
# (xwininfo, xprop); trayer is their notification area; x11-xserver-utils (xrandr) cuts an
# Xvfb screen into two monitors; weston and xwayland run the Wayland session test (about a
# minute to install), qt6-wayland its native Wayland run; dbus-daemon gives the portal hot-key test a private session bus, and
# at-spi2-core with libatspi the accessibility test its accessibility bus and client;
# e2fsprogs (mkfs.ext4) makes the file systems the drive tests mount; dosfstools, exfatprogs,
# fusefat, exfat-fuse, fuse3 and libfuse3-dev make, mount and serve the FAT, exFAT and
# no-hard-link file systems the profile tests write on.
# libsm-dev and libice-dev build the session manager the ending tests log out with.
# The desktop session tests run headless KWin (kwin-wayland) and Mutter sessions with the
# desktop portal and its KDE backend (xdg-desktop-portal-kde, whose Qt 5 needs qtwayland5),
# a StatusNotifierItem watcher and tray (haskell-status-notifier-item-utils,
# haskell-gtk-sni-tray-utils) and x11-apps (xlogo as a plain window, xwd for pictures);
# about 210 packages, a minute and a half to install.
test_pkgs=(libgtest-dev libgmock-dev clang-format xvfb xauth x11-xserver-utils openbox xdotool trayer
           libsm-dev libice-dev
           desktop-file-utils appstream weston xwayland qt6-wayland x11-utils dbus-daemon
           at-spi2-core libatspi2.0-dev e2fsprogs dosfstools exfatprogs fusefat exfat-fuse fuse3
           libfuse3-dev kwin-wayland mutter xdg-desktop-portal xdg-desktop-portal-kde qtwayland5
           haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils x11-apps)
# The checks CI adds (scripts/ci-checks.sh): a clang build and clang-tidy.
ci_pkgs=(clang clang-tidy)
# libxcb-damage0-dev builds the start-up probe, which watches a window's drawing.
# valgrind (callgrind) lists the functions a start runs, for bench/startup_functions.sh.
bench_pkgs=(libbenchmark-dev libxcb-damage0-dev valgrind)
fuzz_pkgs=(clang libclang-rt-14-dev)

wanted=("${build_pkgs[@]}")
for group in "${@:-build}"; do
  case "$group" in
    build) ;;
    test) wanted+=("${test_pkgs[@]}") ;;
    ci) wanted+=("${ci_pkgs[@]}") ;;
    bench) wanted+=("${bench_pkgs[@]}") ;;
    fuzz) wanted+=("${fuzz_pkgs[@]}") ;;
    *) echo "deps.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
