#!/usr/bin/env bash
# Prepares the Wine prefix the end-to-end tests share, once, and checks that the plugin was built.
# usage: prepare_wine.sh WINE PREFIX WINDOWS_BUILD_DIR
set -euo pipefail
wine=$1 prefix=$2 build=$3

for file in velbrook.asi standin/launcher.exe standin/complete/ScriptDragon.dll; do
    [[ -f "$build/$file" ]] || { echo "missing $build/$file: build the windows preset first"; exit 1; }
done
command -v "$wine" >/dev/null || { echo "Wine is not installed ($wine): run scripts/bootstrap.sh"; exit 1; }

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
"$wine" wineboot -i
# The failure tests read the plugin's MessageBoxA and ExitProcess calls from the relay trace; nothing else is traced.
"$wine" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d 'user32.MessageBoxA;kernel32.ExitProcess' /f
"${wine}server" -w
echo "Wine prefix ready: $prefix"
