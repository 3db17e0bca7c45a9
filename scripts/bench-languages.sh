#!/usr/bin/env bash
# Times the whole checker under Wine on one folder with findings, in each language against English: RUNS
# runs of each, English and the language alternating, in a Wine prefix of its own under that language's
# locale; prints the median wall time and CPU time (user + system) of each, and their ratios to English.
# A measurement, never a test: run it by hand after a build of the windows preset.
# usage: scripts/bench-languages.sh [RUNS] [WINDOWS_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21} build=${2:-build/windows}
for file in velbrook.asi velbrook-check.exe standin/complete/ScriptDragon.dll; do
    [[ -f "$build/$file" ]] || { echo "missing $build/$file: build the windows preset first"; exit 1; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velbrook-bench-XXXXXX")
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
LC_ALL=C.UTF-8 wineboot -i >/dev/null 2>&1
wineserver -w

# A plugin folder whose report has errors, warnings and notes, so that most of the texts are said.
mkdir -p "$scratch/game/plugins"
cp "$build/standin/complete/ScriptDragon.dll" "$scratch/game/"
cp "$build/velbrook.asi" "$scratch/game/plugins/"
printf '[main]\r\nright=4A\r\nleft=102\r\nmoveto=102\r\nsensitivity=9\r\nrigth=3\r\n' >"$scratch/game/plugins/velbrook.ini"
folder="Z:${scratch//\//\\}\\game\\plugins"

# One run: "wall cpu" in seconds.
one() {
    local TIMEFORMAT='%R %U %S' line
    # The report has errors, so the checker ends with 2.
    line=$({ time LC_ALL=$1 wine "$build/velbrook-check.exe" "$folder" --no-pause --lang "$2" >/dev/null || true; } 2>&1 |
        tail -n 1)
    read -r wall user system <<<"$line"
    echo "$wall $(echo "$user + $system" | bc)"
}
median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

LC_ALL=C.UTF-8 wine "$build/velbrook-check.exe" --version >/dev/null  # the prefix's first start is not measured
printf '%-4s %10s %10s %8s %8s\n' lang wall_s cpu_s wall_x cpu_x
for pair in "de de_DE.UTF-8" "fr fr_FR.UTF-8" "es es_ES.UTF-8" "pl pl_PL.UTF-8" "ru ru_RU.UTF-8" "pt pt_BR.UTF-8" \
        "zh zh_CN.UTF-8"; do
    read -r code locale <<<"$pair"
    : >"$scratch/en" && : >"$scratch/it"
    for ((i = 0; i < runs; i++)); do
        one "$locale" en >>"$scratch/en"
        one "$locale" "$code" >>"$scratch/it"
    done
    en_wall=$(cut -d' ' -f1 "$scratch/en" | median) en_cpu=$(cut -d' ' -f2 "$scratch/en" | median)
    it_wall=$(cut -d' ' -f1 "$scratch/it" | median) it_cpu=$(cut -d' ' -f2 "$scratch/it" | median)
    printf '%-4s %10s %10s\n' en "$en_wall" "$en_cpu"
    printf '%-4s %10s %10s %8s %8s\n' "$code" "$it_wall" "$it_cpu" "$(echo "scale=3; $it_wall / $en_wall" | bc)" \
        "$(echo "scale=3; $it_cpu / $en_cpu" | bc)"
done
