#!/usr/bin/env bash
# Times the checker on a folder that no running game uses, with no game running and then with GAMES stand-in
# games running other folders' copies of the plugin, in a Wine prefix of its own; prints the median of RUNS
# runs of each and their ratio. A measurement, never a test: run it by hand after a build of the windows preset.
# usage: scripts/bench-running.sh [GAMES] [RUNS] [WINDOWS_BUILD_DIR]   (VELBROOK_BENCH_SHOW=1 prints the report)
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-10} runs=${2:-7} build=${3:-build/windows}
for file in velbrook.asi velbrook-check.exe standin/launcher.exe standin/complete/ScriptDragon.dll; do
    [[ -f "$build/$file" ]] || { echo "missing $build/$file: build the windows preset first"; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velbrook-bench-XXXXXX")
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
# The stand-in games' inputs are ended by their own process ids: nothing else of the user's is touched.
trap 'kill $(cat "$scratch"/input*.pid 2>/dev/null) 2>/dev/null || true; wineserver -k 2>/dev/null || true
      rm -rf "$scratch"' EXIT
wineboot -i >/dev/null 2>&1
wineserver -w

lay_out() {  # a game folder with the plugin below it
    mkdir -p "$1/plugins"
    cp "$build/standin/launcher.exe" "$build/standin/complete/ScriptDragon.dll" "$1/"
    cp "$build/velbrook.asi" "$1/plugins/"
    printf '[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n' >"$1/plugins/velbrook.ini"
}
windows() { printf 'Z:%s' "${1//\//\\}"; }
lay_out "$scratch/checked"
printf 'idle 600\n' >"$scratch/idle.txt"

median() {  # seconds of one checker run, the median of $runs
    local times=()
    for ((i = 0; i < runs; i++)); do
        local start end
        start=$(date +%s.%N)
        wine "$build/velbrook-check.exe" "$(windows "$scratch/checked/plugins")" --no-pause >"$scratch/report.txt" || true
        end=$(date +%s.%N)
        times+=("$(echo "$end - $start" | bc)")
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

wine "$build/velbrook-check.exe" --version >/dev/null  # the prefix's first program start is not measured
none=$(median)
for ((g = 0; g < games; g++)); do
    lay_out "$scratch/game$g"
    # A stand-in game runs while its input is open: a sleep whose process id is kept, to end it by.
    (cd "$scratch" && { sleep 6000 & echo $! >"$scratch/input$g.pid"; wait; } | wine "$scratch/game$g/launcher.exe" \
        "$(windows "$scratch/game$g/plugins/velbrook.asi")" "$(windows "$scratch/idle.txt")" >/dev/null 2>&1) &
done
for ((wait = 0; wait < 30; wait++)); do  # until every game has the plugin loaded
    wine "$build/velbrook-check.exe" "$(windows "$scratch/checked/plugins")" --no-pause >"$scratch/report.txt" || true
    seen=$(grep -c '^  pid ' "$scratch/report.txt" || true)
    ((seen >= games)) && break
    sleep 1
done
((seen >= games)) || { echo "only $seen of the $games games started"; exit 1; }
running=$(median)
[[ -z "${VELBROOK_BENCH_SHOW:-}" ]] || cat "$scratch/report.txt"  # the report beside the running games
echo "games running: $games; report lines: $(wc -l <"$scratch/report.txt")"
echo "checker, none running: ${none} s; with $games running: ${running} s; ratio: $(echo "scale=2; $running / $none" | bc)"
