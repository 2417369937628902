#!/usr/bin/env bash
# The documents and the program's texts: no word of another version of the launcher, and the
# guide (docs/readme.txt) tells the same rules as the README.
# Usage: docs_test.sh <source folder>
set -uo pipefail
cd "$1" || exit 2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Wording that would speak of a Windows version, this version or its web site.
texts=(README.md docs/readme.txt docs/performance.md packaging/vnovla.1 packaging/vnovla-profile.1
       packaging/io.github.veska_novla.launcher.metainfo.xml src/ui/translations/vnovla_en.ts)
mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'src/*.h' 2>/dev/null || find src -name '*.cpp' -o -name '*.h')
while IFS='|' read -r phrase; do
  [[ -z "$phrase" ]] && continue
  if hits=$(grep -nF -- "$phrase" "${texts[@]}" "${sources[@]}"); then
    fail "\"$phrase\": $hits"
  fi
done <<'PHRASES'
Windows 版
Windows版
この版
本家
公開のウェブサイト
public web site
on Windows.
Windows version
Linux version
this version of
PHRASES

# Rules the guide and the README both give: a text of each side that says it, looked for
# across line breaks.
flat() { tr -s ' \n' '  ' <"$1"; }
readme_text=$(flat README.md)
guide_text=$(flat docs/readme.txt)
while IFS='|' read -r rule readme guide; do
  [[ -z "$rule" ]] && continue
  [[ "$readme_text" == *"$readme"* ]] || fail "README.md: $rule (\"$readme\")"
  [[ "$guide_text" == *"$guide"* ]] || fail "docs/readme.txt: $rule (\"$guide\")"
done <<'RULES'
the settings folder from the environment|VNOVLA_HOME|VNOVLA_HOME
portable use: a Vnovla.ini beside the program|empty `Vnovla.ini` beside the program|プログラムの横に空の
the folder otherwise|`$XDG_CONFIG_HOME/veska-novla/`|$XDG_CONFIG_HOME/veska-novla
the file format|Windows INI profile format|Windows の INI プロファイル形式
through XWayland the hot-key hears X11 programs only|while an X11 program has the focus|X11 のプログラムにフォーカスがある間
which way it runs|vnovla --version|vnovla --version
a native Wayland window|VNOVLA_PLATFORM=wayland|VNOVLA_PLATFORM=wayland
the hot-key through the portal's global shortcuts|GlobalShortcuts|グローバル
without a portal, said once on stderr|once on stderr|一度だけ標準エラー出力
a desktop shortcut to vnovla --raise|Custom Shortcuts|カスタムショートカット
finding a button by typing|**Ctrl+F**|Ctrl+F でボタンを検索
RULES

# The guide once said the opposite of the README here.
grep -nF "ホットキーも使えません" docs/readme.txt && fail "docs/readme.txt: Wayland has a hot-key through the portal"

exit $failed
