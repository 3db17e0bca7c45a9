#!/usr/bin/env bash
# Builds the plugin, lays out a game folder with a stand-in engine, plays the example scenario
# and prints what the game's console receives.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
echo "Built build/windows/velbrook.asi and build/windows/velbrook-check.exe"

demo=$PWD/build/demo
rm -rf "$demo/game"
mkdir -p "$demo/game/plugins"
cp build/windows/standin/launcher.exe build/windows/standin/complete/ScriptDragon.dll "$demo/game/"
cp build/windows/velbrook.asi build/windows/package-text/velbrook.ini "$demo/game/plugins/"

export WINEPREFIX=$demo/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY  # no window may open and wait for a click
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    echo "Preparing a Wine prefix in $WINEPREFIX (once)"
    wine wineboot -i >/dev/null 2>&1
    wineserver -w
fi

winpath() { echo "Z:${1//\//\\}"; }
echo "Game folder: $demo/game (plugin in plugins/, settings from examples/velbrook.ini)"
echo "Scenario: examples/demo-scenario.txt"
echo
cd "$demo"
wine "$demo/game/launcher.exe" "$(winpath "$demo/game/plugins/velbrook.asi")" \
    "$(winpath "$OLDPWD/examples/demo-scenario.txt")" | tr -d '\r' > "$demo/engine.log"
cd "$OLDPWD"

awk '
    /^RegisterPlugin$/ { print "engine: plugin registered" }
    /^ExecuteConsoleCommand / {
        sub(/^ExecuteConsoleCommand "/, ""); sub(/" [0-9-]+$/, "")
        print "console> " $0
        if (!($0 in n)) order[++kinds] = $0
        n[$0]++; total++
    }
    /^WaitMs / { waits++ }
    /^end after/ { ended = 1 }
    END {
        printf "\n%d console commands, %d yields to the engine:\n", total, waits
        for (i = 1; i <= kinds; i++) printf "  %-16s x%d\n", order[i], n[order[i]]
        if (!ended) { print "the scenario did not run to its end: see build/demo/engine.log"; exit 1 }
    }' "$demo/engine.log"

# The checker on the example settings, then on a copy with three everyday mistakes.
check() {
    echo
    echo "\$ velbrook-check $1"
    (cd "$demo" && wine "$demo/game/plugins/velbrook-check.exe" "$(winpath "$demo/game/plugins")" --no-pause \
        | tr -d '\r') || true
}
cp build/windows/velbrook-check.exe "$demo/game/plugins/"
check "(the example settings)"
sed -e 's/^right=102/right=66/' -e '/^sensitivity=/d' -e 's/^moveto=101/Moveto=101\r\nmoveto=101/' \
    -e 's/^left=100/lfet=100/' build/windows/package-text/velbrook.ini > "$demo/game/plugins/velbrook.ini"
check "(a broken copy: right=66, left misspelt, moveto twice, sensitivity left out)"
cp build/windows/package-text/velbrook.ini "$demo/game/plugins/velbrook.ini"

echo
echo "These files name a placeholder download host and are for trying out only. To make the zip to"
echo "install, with the engine's real download host in the engine-missing message:"
echo "  scripts/release.sh --download-host https://your.download.host"
