#!/bin/sh
# Makes one page of ten real items of every kind for the start-up benchmarks: a program,
# documents, desktop entries with theme icons, a folder, an image, a Windows .ico and .exe, an
# icon file setting.
#
#   bench/make_items_profile.sh profile-folder items-folder
#
# Writes Vnovla.ini and icon.ini into profile-folder, the items into items-folder.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
home=$1
items=$2
theme=/usr/share/icons/Adwaita/32x32
mkdir -p "$home" "$items/Folder"
printf '予定\n' >"$items/notes.txt"
printf '<html></html>\n' >"$items/page.html"
cp "$theme/mimetypes/image-x-generic.png" "$items/picture.png"
# A Windows icon of two real sizes (ImageMagick), and a small PE file with icon groups.
convert "$theme/mimetypes/x-office-calendar.png" -define icon:auto-resize=32,16 \
    "$items/app.ico" 2>/dev/null ||
    cp "$here/../tests/data/fuzz/icons/ico_three_kinds" "$items/app.ico"
cp "$here/../tests/data/fuzz/icons/pe32_two_groups" "$items/tool.exe"
for name in editor viewer; do
    printf '[Desktop Entry]\nType=Application\nName=%s\nExec=true\nIcon=%s\n' \
        "$name" "$([ "$name" = editor ] && echo accessories-text-editor || echo image-x-generic)" \
        >"$items/$name.desktop"
done
# The profile files are in the Windows INI profile format (Shift_JIS, CRLF); the paths here
# are ASCII, so only the line ends need care.
{
    printf '[Window]\nTop=1500\nLeft=1500\nPage=0\nNow=0\n[Title]\n0=メイン\n[Path]\n'
    n=0
    for item in /bin/ls notes.txt editor.desktop Folder app.ico tool.exe picture.png \
        viewer.desktop page.html notes.txt; do
        case $item in /*) ;; *) item=$items/$item ;; esac
        printf '0%d=%s\n' "$n" "$item"
        n=$((n + 1))
    done
    printf '[PopUp]\n'
    for n in 0 1 2 3 4 5 6 7 8 9; do printf '0%d=item %d\n' "$n" "$n"; done
    printf '[Icon]\n05=1\n'
} | iconv -f utf-8 -t cp932 | sed 's/$/\r/' >"$home/Vnovla.ini"
printf '[IconPath]\r\n09=%s\r\n' "$items/app.ico" >"$home/icon.ini"
